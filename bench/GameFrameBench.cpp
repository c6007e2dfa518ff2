// Whole frames of the real game at 540x960 with no GPU: a sample level from the catalogue with its
// fish (skeletons with the real art), items, effects, background and HUD, played headless for ten
// game seconds so the lanes fill, then frame after frame of update, draw list and rasterising into
// the CPU picture, which is what a window with SDL's software renderer shows. Goal: 8 ms a frame.
// Reports the median and 99th percentile in milliseconds (wall, and the CPU time of the drawing thread,
// which is the whole frame's when pinned to one CPU: then there is one band), and what the last frame
// drew.
// GAMEFRAMEBENCH_SCREENSHOT=dir saves each level's last frame there, to see what was measured.
#include <benchmark/benchmark.h>

#include <algorithm>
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

namespace {

void BM_GameLevelFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    reefbite::CommandLine options;
    options.headless = true;
    options.seed = 11;
    options.level = static_cast<int>(state.range(0));
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::KeyValueStore::SetCurrent(store.get());
    {
        engine::HeadlessBackend backend;
        engine::BackendConfig config;
        config.headless = true;
        config.drawEveryFrame = true;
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
        for (; f < 600; ++f) {
            session.BeforeFrame(f);
            eng->Frame(1.0f / 60.0f);
        }
        draw = true;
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
        if (const char* dir = std::getenv("GAMEFRAMEBENCH_SCREENSHOT"))
            backend.SaveScreenshot(std::string(dir) + "/level" + std::to_string(state.range(0)) + ".png");
        session.Finish();
        eng.reset();
    }
    engine::KeyValueStore::SetCurrent(nullptr);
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

}  // namespace

BENCHMARK_MAIN();
