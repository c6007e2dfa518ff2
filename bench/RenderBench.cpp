// Cost of drawing a typical level frame on the CPU at 540x960 (the picture a window with no GPU
// shows: our banded triangle filler, which replaced SDL's software renderer at 46 ms for this
// frame), against the 16.6 ms of a 60 Hz display (goal: 8 ms): a layered background, 30
// of the game's own fish (their skeletons and art, swimming, from about 50 to 160 px long, so they
// draw the levels of detail a level draws), 14 items of the game's art (pearls and bombs), a blast
// ring, bubbles and a HUD of 30 screen rectangles. Also the same frame's draw list alone, without
// rasterising. Each reports the median and the 99th percentile of its frames in milliseconds.
// RENDERBENCH_SCREENSHOT=file.png saves the benchmark's frame, to see what is being measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "art/FishArt.h"
#include "art/ItemArt.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

Mesh Quad(Vec2 size, Color top, Color bottom) {
    Mesh m;
    const Vec2 h = size * 0.5f;
    m.vertices = {
        {{-h.x, -h.y}, bottom, {}}, {{h.x, -h.y}, bottom, {}}, {{h.x, h.y}, top, {}}, {{-h.x, h.y}, top, {}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

struct Level {
    Engine engine;
    HeadlessBackend backend;
    DrawList list;
    int hudOverlay = 0;

    Level() {
        Debug::logEnabled = false;
        BackendConfig config;
        config.headless = true;
        config.drawEveryFrame = true;
        backend.Init(config);
        Scene& s = engine.scene();
        s.CreateObject("Main Camera")->AddComponent<Camera>();
        auto sprite = [&](const char* name, Vec2 at, Mesh mesh, const char* layer, int order, float rot = 0) {
            GameObject* g = s.CreateObject(name);
            g->transform().SetPosition({at.x, at.y, 0});
            g->transform().SetRotation(rot);
            auto* r = g->AddComponent<SpriteRenderer>();
            r->SetMesh(std::move(mesh));
            r->SetSortingLayer(layer);
            r->sortingOrder = order;
            return r;
        };
        // Background: water over the whole view, three light rays, a sand bank.
        sprite("water", {0, 0}, Quad({6, 10.5f}, Color::Hex(0x2a8fc9), Color::Hex(0x0b3d66)), "Background",
               0);
        for (int i = 0; i < 3; ++i)
            sprite("ray", {-1.5f + 1.5f * i, 2},
                   Quad({0.8f, 9}, Color::Hex(0xffffff, 0.18f), Color::Hex(0xffffff, 0)), "Background", 1,
                   15.0f - 10.0f * i);
        sprite("sand", {0, -4.6f}, Quad({6, 1.2f}, Color::Hex(0xe8cf8f), Color::Hex(0xc9a864)), "Background",
               2);

        // 30 of the game's fish of mixed sizes, swimming, spread over the view.
        for (int i = 0; i < 30; ++i) {
            const float scale = 0.09f + 0.011f * static_cast<float>(i);
            const Vec2 at{-2.4f + 4.8f * std::fmod(0.618f * i, 1.0f),
                          -4.2f + 8.4f * static_cast<float>((i * 7) % 30) / 30};
            GameObject* g = s.CreateObject("fish");
            g->transform().SetPosition({at.x, at.y, 0});
            g->transform().SetLocalScale({i % 2 ? scale : -scale, scale, 1});
            auto* fish = g->AddComponent<SkeletonAnimation>();
            fish->skeletonData = reefbite::FishArt::Skeleton(i % reefbite::FishArt::Count());
            fish->initialSkinName = std::to_string(1 + i % 3);
            fish->startingAnimation = i % 3 ? "move" : "idle";
            fish->Initialize();
            fish->SetSortingLayer(i == 0 ? "Player" : "Default");
            fish->sortingOrder = i;
        }
        // Items: 10 pearls and 4 bombs of the game's art, a blast ring; effects: bubbles.
        auto item = [&](const char* name, Vec2 at, float size, int order) {
            const Mesh& art = reefbite::ItemArt::Mesh(name);
            const float k = size / std::max(0.01f, std::max(art.Bounds().size.x, art.Bounds().size.y));
            GameObject* g = s.CreateObject(name);
            g->transform().SetPosition({at.x, at.y, 0});
            g->transform().SetLocalScale({k, k, 1});
            auto* r = g->AddComponent<SpriteRenderer>();
            r->SetMesh(art);
            r->sortingOrder = order;
        };
        for (int i = 0; i < 10; ++i)
            item("pearl", {-2.2f + 0.5f * i, -3.8f + 0.3f * static_cast<float>(i % 3)}, 0.36f, 50);
        for (int i = 0; i < 4; ++i) item("bomb", {-1.8f + 1.2f * i, 3.0f}, 0.6f, 40);
        auto* ring = s.CreateObject("ring")->AddComponent<LineRenderer>();
        ring->loop = true;
        ring->SetPositionCount(48);
        for (int i = 0; i < 48; ++i) {
            const float a = 2 * PI * static_cast<float>(i) / 48;
            ring->SetPosition(i, {1.6f * std::cos(a), 1.6f * std::sin(a), 0});
        }
        ring->SetWidth(0.12f, 0.12f);
        ring->SetColors(Color::Hex(0xffe9a0), Color::Hex(0xff7b2b, 0.6f));
        for (int i = 0; i < 5; ++i) {
            GameObject* g = s.CreateObject("bubbles");
            g->transform().SetPosition({-2 + static_cast<float>(i), -2 + 0.8f * static_cast<float>(i), 0});
            auto* ps = g->AddComponent<ParticleSystem>();
            ps->rateOverTime = 12;
            ps->startLifetime = 2;
            ps->startSpeed = FloatRange(0.3f, 0.8f);
            ps->startSize = FloatRange(0.08f, 0.2f);
            ps->shape = ParticleShape::Cone;
            ps->colorOverLifetime =
                Gradient::Between(Color::White().WithAlpha(0.8f), Color::White().WithAlpha(0));
            ps->simulationSpace = SimulationSpace::World;
        }
        // HUD: 30 panels, bars and icons in screen pixels.
        hudOverlay = RenderPass::AddOverlay([](DrawList& l) {
            static const Mesh panel = Quad({1, 1}, Color::Hex(0x1d5a8a, 0.85f), Color::Hex(0x123d63, 0.85f));
            for (int i = 0; i < 30; ++i) {
                const float w = 40.0f + 6.0f * static_cast<float>(i % 10),
                            h = 40.0f + 3.0f * static_cast<float>(i % 5);
                const float x = 40.0f + 52.0f * static_cast<float>(i % 10),
                            y = 40.0f + 420.0f * static_cast<float>(i / 10);
                l.Add(SortingLayers::UI, i, panel, Affine2::TRS({x, y}, 0, {w, h}), Color::White(), true);
            }
        });
        engine.Step(120);  // the effects fill up
        if (const char* shot = std::getenv("RENDERBENCH_SCREENSHOT")) {
            RenderPass::BuildFrame(list, Camera::main());
            backend.Render(list);
            backend.SaveScreenshot(shot);
        }
    }
    ~Level() { RenderPass::RemoveOverlay(hudOverlay); }
};

void Report(benchmark::State& state, std::vector<double>& ms, const DrawList& list) {
    bench::ReportFrameTimes(state, ms);
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["items"] = static_cast<double>(list.items().size());
}

template <class Fn>
void Timed(benchmark::State& state, Level& level, Fn&& frame) {
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms, level.list);
}

void BM_LevelFrameSoftwareRenderer(benchmark::State& state) {
    Level level;
    Timed(state, level, [&] {
        RenderPass::BuildFrame(level.list, Camera::main());
        level.backend.Render(level.list);  // rasterises: drawEveryFrame
    });
}
BENCHMARK(BM_LevelFrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LevelFrameDrawListOnly(benchmark::State& state) {
    Level level;
    Timed(state, level, [&] {
        RenderPass::BuildFrame(level.list, Camera::main());
        level.list.Sort();
        benchmark::DoNotOptimize(level.list.items().data());
    });
}
BENCHMARK(BM_LevelFrameDrawListOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
