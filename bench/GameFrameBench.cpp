// Whole frames of the real game with no GPU: the game's update, its draw list and rasterising into
// the CPU picture, which is what a window with SDL's software renderer shows.
// - BM_GameLevelFrame: sample levels of the catalogue at 540x960 with their fish (skeletons with the
//   real art), items, effects, background and HUD, played headless for ten game seconds so the lanes
//   fill, nobody playing. Goal: 8 ms a frame.
// - BM_PhoneFrame: a phone's 1080x1920 picture of the main home, a stay level and a move level with
//   the bot playing them, and survival played by the bot. Goal on one core (taskset): 8.3 ms median
//   (120 Hz), p99 16.7 ms. `eaten` counts the fish eaten in the timed frames: the played scenes must
//   show fish eaten, or the frames timed were idle ones.
// Reports the median and 99th percentile in milliseconds (wall, and the CPU time of the drawing thread,
// which is the whole frame's when pinned to one CPU: then there is one band), and what the last frame
// drew.
// GAMEFRAMEBENCH_SCREENSHOT=dir saves each scene's last frame there, to see what was measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/storage/KeyValueStore.h"
#include "game/play/GameManager.h"

namespace {

int Eaten() {
    const reefbite::GameManager* gm = reefbite::GameManager::instance;
    return gm ? gm->enemyCount : 0;
}

/// Builds the game for `options` at `width` x `height`, plays `warmUp` frames undrawn, then times
/// each frame of the benchmark's loop (update, draw list and picture).
void TimeFrames(benchmark::State& state, reefbite::CommandLine options, int width, int height, int warmUp,
                const std::string& shotName) {
    engine::Debug::logEnabled = false;
    options.headless = true;
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::KeyValueStore::SetCurrent(store.get());
    {
        engine::HeadlessBackend backend;
        engine::BackendConfig config;
        config.headless = true;
        config.drawEveryFrame = true;
        config.width = width;
        config.height = height;
        backend.Init(config);
        auto eng = std::make_unique<engine::Engine>();
        engine::DrawList list;
        bool draw = false;  // the warm-up is not drawn
        eng->onRender = [&] {
            engine::RenderPass::BuildFrame(list, engine::Camera::main());
            if (draw) backend.Render(list);
        };
        reefbite::GameSession session;
        if (!session.Build(*eng, options)) {
            state.SkipWithError(session.error().c_str());
            engine::KeyValueStore::SetCurrent(nullptr);
            return;
        }
        long long f = 0;
        for (; f < warmUp; ++f) {
            session.BeforeFrame(f);
            eng->Frame(1.0f / 60.0f);
        }
        draw = true;
        const int eatenBefore = Eaten();
        std::vector<double> ms, cpu;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = bench::ThreadMs();
            session.BeforeFrame(f++);
            eng->Frame(1.0f / 60.0f);
            cpu.push_back(bench::ThreadMs() - c0);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        bench::ReportFrameTimes(state, ms);
        bench::ReportFrameTimes(state, cpu, "cpu_");
        state.counters["triangles"] = static_cast<double>(list.triangleCount());
        state.counters["items"] = static_cast<double>(list.items().size());
        state.counters["eaten"] = static_cast<double>(Eaten() - eatenBefore);
        if (const char* dir = std::getenv("GAMEFRAMEBENCH_SCREENSHOT"))
            backend.SaveScreenshot(std::string(dir) + "/" + shotName + ".png");
        session.Finish();
        eng.reset();
    }
    engine::KeyValueStore::SetCurrent(nullptr);
}

void BM_GameLevelFrame(benchmark::State& state) {
    reefbite::CommandLine options;
    options.seed = 11;
    options.level = static_cast<int>(state.range(0));
    TimeFrames(state, options, 540, 960, 600, "level" + std::to_string(state.range(0)));
}
// Level 1 is a stay level, 6 and 8 move levels, 13 a boss level, 15 a night level.
BENCHMARK(BM_GameLevelFrame)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(6)
    ->Arg(8)
    ->Arg(13)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

enum class Phone { Home, Stay, Move, Survival };

// 20 game seconds after one: the played levels last longer (the bot wins level 42 in 32 s and the
// boss of level 40 in 46 s; survival goes on), so every timed frame is one of play.
void BM_PhoneFrame(benchmark::State& state, Phone scene) {
    reefbite::CommandLine options;
    options.seed = 11;
    options.autoplay = scene != Phone::Home;
    if (scene == Phone::Stay) options.level = 42;  // a tower of chained shelves
    if (scene == Phone::Move) options.level = 40;  // lanes of fish and the reef's tyrant
    if (scene == Phone::Survival) {
        options.mode = "survival";
        options.level = 0;
    }
    static const char* const names[] = {"home", "stay42", "move40", "survival0"};
    TimeFrames(state, options, 1080, 1920, 60, std::string("phone-") + names[static_cast<int>(scene)]);
}
BENCHMARK_CAPTURE(BM_PhoneFrame, home, Phone::Home)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhoneFrame, stay_level_42_bot, Phone::Stay)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhoneFrame, move_level_40_bot, Phone::Move)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhoneFrame, survival_bot, Phone::Survival)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
