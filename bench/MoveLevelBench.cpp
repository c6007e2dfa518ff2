// The game's own entry point (GameApp::Run, start-up included) played headless by the bot for 60
// game seconds (3,600 frames of 1/60 s): a move level with six fish lanes, and survival (its first
// level). Spawning, swimming, fish-to-fish contacts, the bot's reading of the scene and its steering,
// eating, growing, the follow camera. The counters give frames per wall-clock second, how many
// times faster than real time the run is (goal: 2,000 x with the bot) and the fish eaten in the run,
// read from its state dump: a run that eats none timed an idle screen. The expert bot plays, which
// lives longest (a run ends a second after the fish is eaten).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace {

constexpr const char* LEVEL = R"({
  "mode": "Move", "miniMode": "Endless",
  "cameraZone": { "center": [0, 0], "size": [28, 16] },
  "player": { "position": [0, -7], "point": 50 },
  "spawners": { "enemies": [
    { "position": [-15, -4], "direction": "Right", "spawnData": "BENCH" },
    { "position": [15, -2.5], "direction": "Left", "spawnData": "BENCH" },
    { "position": [-15, -1], "direction": "Right", "spawnData": "BENCH" },
    { "position": [15, 0.5], "direction": "Left", "spawnData": "BENCH" },
    { "position": [-15, 2], "direction": "Right", "spawnData": "BENCH" },
    { "position": [15, 3.5], "direction": "Left", "spawnData": "BENCH" }
  ] }
})";
constexpr const char* TABLE = R"({ "spawnRates": [ { "time": 30, "rates": [0.4, 0.3, 0.2, 0.1] },
                                                  { "time": 1000, "rates": [0.2, 0.4, 0.3, 0.1] } ] })";
std::string LevelFile() {
    static const std::string path = [] {
        std::string level = LEVEL;
        for (size_t at; (at = level.find("\"BENCH\"")) != std::string::npos;) level.replace(at, 7, TABLE);
        const std::string p = (std::filesystem::temp_directory_path() / "reefbite-move-bench.json").string();
        std::ofstream(p) << level;
        return p;
    }();
    return path;
}

// Runs the game as the binary does (GameApp::Run: store, backend, session, services, the frame loop,
// headless), from a fresh data directory each time: start-up is part of what is timed.
void RunGame(benchmark::State& state, reefbite::CommandLine options) {
    const std::string dir = (std::filesystem::temp_directory_path() / "reefbite-move-bench-data").string();
    const std::string dump =
        (std::filesystem::temp_directory_path() / "reefbite-move-bench-dump.json").string();
    options.headless = true;
    options.autoplay = true;
    options.skill = "expert";  // plays on longest: a casual player is eaten in the lanes within 15 s
    options.seed = 4;
    options.seconds = 60;
    options.dataDir = dir;
    options.dump = dump;
    double eaten = 0, played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (reefbite::GameApp::Run(options, "MoveLevelBench") != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        state.PauseTiming();
        const nlohmann::json d = nlohmann::json::parse(std::ifstream(dump), nullptr, false);
        if (d.is_discarded() || !d.contains("level") || !d["level"].is_object()) {
            state.SkipWithError("the run wrote no level in its dump");
            break;
        }
        eaten += d["level"].value("enemyCount", 0);
        played += d.value("time", 0.0);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dump);
    const double runs = static_cast<double>(state.iterations());
    // Game seconds as played: a bot eaten early ends the run a second later.
    state.counters["frames_per_s"] = benchmark::Counter(played * 60.0, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["game_s"] = played / runs;
    state.counters["eaten"] = eaten / runs;
}

void BM_MoveLevelSixLanes60s(benchmark::State& state) {
    reefbite::CommandLine options;
    options.level = 3;
    options.levelFile = LevelFile();
    RunGame(state, options);
}
BENCHMARK(BM_MoveLevelSixLanes60s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Survival60s(benchmark::State& state) {
    reefbite::CommandLine options;
    options.mode = "survival";
    options.level = 0;  // without a level survival opens on the main home, where nobody plays
    RunGame(state, options);
}
BENCHMARK(BM_Survival60s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
