// One move level with six fish lanes, played headless for 60 game seconds (3,600 frames of 1/60 s):
// spawning, swimming, fish-to-fish contacts, turning, the follow camera. The counters give frames per
// wall-clock second and how many times faster than real time the level runs (goal: 1,000 x, i.e.
// 60 game seconds in 60 ms or less).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/enemies/PoolingEnemy.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"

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

void BM_MoveLevelSixLanes60s(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    reefbite::CommandLine options;
    options.headless = true;
    options.seed = 7;
    options.level = 3;
    options.levelFile = LevelFile();
    long long spawnedActive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = engine::KeyValueStore::OpenInMemory();
        engine::KeyValueStore::SetCurrent(store.get());
        auto eng = std::make_unique<engine::Engine>();
        reefbite::GameSession session;
        if (!session.Build(*eng, options)) {
            state.SkipWithError(session.error().c_str());
            break;
        }
        // The first frame starts the scene (the screens build their views, the shop its cells):
        // start-up, not play, so it stays out of the measurement.
        session.BeforeFrame(0);
        eng->Frame(1.0f / 60.0f);
        state.ResumeTiming();
        for (int f = 1; f <= FRAMES; ++f) {
            session.BeforeFrame(f);
            eng->Frame(1.0f / 60.0f);
        }
        state.PauseTiming();
        if (auto* gm = reefbite::GameManager::instance; gm && gm->levelManage)
            for (auto* lane : gm->levelManage->enemiesPool) spawnedActive += lane->GetActiveEnemies();
        eng.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(FRAMES) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["fish_in_play_at_end"] =
        static_cast<double>(spawnedActive) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_MoveLevelSixLanes60s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
