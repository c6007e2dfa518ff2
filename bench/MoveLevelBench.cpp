// One move level with six fish lanes, and survival mode, each played headless for 60 game seconds
// (3,600 frames of 1/60 s) by the game's own entry point, start-up included: spawning, swimming,
// fish-to-fish contacts, turning, the follow camera. The counters give frames per wall-clock second
// and how many times faster than real time the run is (goal: 1,000 x, i.e. 60 game seconds in 60 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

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
constexpr int FRAMES = 60 * 60;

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
    options.headless = true;
    options.seed = 7;
    options.seconds = 60;
    options.dataDir = dir;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (reefbite::GameApp::Run(options, "MoveLevelBench") != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(FRAMES) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
    RunGame(state, options);
}
BENCHMARK(BM_Survival60s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
