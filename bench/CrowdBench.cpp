// The whole game with a crowd: a real stay level holding 300 fish (every look and size) and 100 items
// (boosts, decreases, pearls) in view, built by the game session as the binary builds it. Each frame
// is the game's update (scene, routines, tweens, triggers, camera, skeleton animation) plus its draw
// list, without rasterising. Reports the median and 99th percentile frame cost in milliseconds.
// The crowd stands closer than a designer may place fish (levelcheck and --level-file refuse fish
// that touch), so the level is parsed and handed to the session directly, past the placement checks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/storage/KeyValueStore.h"
#include "game/play/LevelLoader.h"

namespace {

constexpr int FISH = 300;
constexpr int ITEMS = 100;

std::string CrowdLevel() {
    std::ostringstream out;
    out << R"({ "mode": "Stay", "miniMode": "Classic1", "cameraZone": { "center": [0, 0], "size": [12, 20] },
  "player": { "position": [0, -9], "point": 100000 },
  "layers": [ { "position": [0, 0], "enemies": [)";
    // a grid over the view: 20 columns, fish first, then the items
    for (int i = 0; i < FISH + ITEMS; ++i) {
        const float x = -5.4f + 0.57f * static_cast<float>(i % 20);
        const float y = -8.0f + 0.85f * static_cast<float>(i / 20);
        out << (i ? ",\n" : "\n");
        if (i < FISH) {
            out << R"({ "kind": "fish", "position": [)" << x << ", " << y << R"(], "point": )"
                << 1 + (i * 37) % 900 << R"(, "isRotate": )" << (i % 3 == 0 ? "true" : "false") << " }";
        } else if (i % 3 == 0) {
            out << R"({ "kind": "boost", "position": [)" << x << ", " << y
                << R"(], "boostType": "Add", "coef": 5 })";
        } else if (i % 3 == 1) {
            out << R"({ "kind": "decrease", "position": [)" << x << ", " << y
                << R"(], "decreaseType": "Subtract", "coef": 2 })";
        } else {
            out << R"({ "kind": "pearl", "position": [)" << x << ", " << y << R"(], "pearl": 1 })";
        }
    }
    out << "\n] } ] }\n";
    return out.str();
}

void BM_CrowdFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    reefbite::LevelData level;
    std::vector<reefbite::LevelError> errors;
    if (!reefbite::LevelLoader::Parse(CrowdLevel(), "crowd", level, errors)) {
        state.SkipWithError(reefbite::FormatErrors(errors).c_str());
        return;
    }
    reefbite::CommandLine options;
    options.headless = true;
    options.seed = 5;
    options.level = 1;
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::KeyValueStore::SetCurrent(store.get());
    {
        auto eng = std::make_unique<engine::Engine>();
        engine::DrawList list;
        eng->onRender = [&] { engine::RenderPass::BuildFrame(list, engine::Camera::main()); };
        reefbite::GameSession session;
        if (!session.Build(*eng, options, level)) {
            state.SkipWithError(session.error().c_str());
            engine::KeyValueStore::SetCurrent(nullptr);
            return;
        }
        long long f = 0;
        for (; f < 120; ++f) {  // the level's opening moves settle
            session.BeforeFrame(f);
            eng->Frame(1.0f / 60.0f);
        }
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            session.BeforeFrame(f++);
            eng->Frame(1.0f / 60.0f);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        bench::ReportFrameTimes(state, ms);
        state.counters["items_drawn"] = static_cast<double>(list.items().size());
        state.counters["triangles"] = static_cast<double>(list.triangleCount());
        eng.reset();
    }
    engine::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
