// One frame of a crowded move level without rasterising: 300 animated fish skeletons (every fish,
// every growth look, all five animations) and 100 items and effects, advanced by 1/60 s, posed, and
// added to the frame's draw list. Reports the median and 99th percentile frame cost; the goal is
// 2 ms or less, an eighth of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "art/FishArt.h"
#include "art/ItemArt.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/DrawList.h"

namespace {

using engine::Affine2;
using engine::Color;

struct Fish {
    std::unique_ptr<engine::Skeleton> skeleton;
    std::unique_ptr<engine::AnimationState> state;
    Affine2 place;
};

struct Crowd {
    std::vector<Fish> fish;
    std::vector<std::pair<const engine::Mesh*, Affine2>> items;
    int events = 0;

    Crowd() {
        const char* anims[] = {"idle", "move", "attack", "skill", "hit"};
        for (int i = 0; i < 300; ++i) {
            auto data = reefbite::FishArt::Skeleton(i % reefbite::FishArt::Count());
            Fish f;
            f.skeleton = std::make_unique<engine::Skeleton>(data);
            f.skeleton->SetSkin(std::to_string(1 + i % 3));
            f.skeleton->SetSlotsToSetupPose();
            f.state = std::make_unique<engine::AnimationState>(data);
            f.state->SetAnimation(0, anims[i % 5], true);
            f.state->AddEventListener([this](engine::TrackEntry&, const engine::EventData&) { ++events; });
            f.state->Update(0.037f * static_cast<float>(i));  // spread the phases
            float s = (i % 2 ? 1.0f : -1.0f) * (0.5f + 0.1f * static_cast<float>(i % 7));
            f.place = Affine2{
                s, 0, 0, std::abs(s), static_cast<float>(i % 30) - 15, static_cast<float>(i / 30) - 5};
            fish.push_back(std::move(f));
        }
        std::vector<std::string> names = reefbite::ItemArt::ItemNames();
        for (const std::string& n : reefbite::ItemArt::EffectNames()) names.push_back(n);
        for (int i = 0; i < 100; ++i)
            items.push_back(
                {&reefbite::ItemArt::Mesh(names[static_cast<size_t>(i) % names.size()]),
                 Affine2{1, 0, 0, 1, static_cast<float>(i % 20) - 10, static_cast<float>(i / 20)}});
    }

    void Frame(engine::DrawList& list, float t) {
        list.Clear();
        for (Fish& f : fish) {
            f.state->Update(1.0f / 60.0f);
            f.skeleton->SetBonesToSetupPose();
            f.state->Apply(*f.skeleton);
            f.skeleton->UpdateWorldTransform();
            engine::SkeletonRenderer::DrawSkeleton(list, *f.skeleton, f.place, 1, 0, Color::White());
        }
        for (auto& [mesh, xf] : items) {
            // Items bob and pulse as they float.
            Affine2 bob = xf * Affine2::TRS({0, 0.1f * std::sin(t * 3.0f + xf.tx)}, 0, {1, 1});
            list.Add(1, 0, *mesh, bob, Color::White());
        }
    }
};

// The crowd spans 30 x 10 world units; a portrait 540 px screen that shows all of it has 18 px a
// unit, so each fish is 20 to 40 px long and refers to its coarse meshes (half the triangles for the
// rasteriser). The second run forces full detail everywhere, for comparison.
void BM_SkeletonCrowdFrame(benchmark::State& state) {
    Crowd crowd;
    engine::DrawList list;
    list.pixelsPerUnit = state.range(0) ? 540.0f / 30.0f : 0.0f;
    std::vector<double> ms;
    float t = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        crowd.Frame(list, t);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list.triangleCount());
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        t += 1.0f / 60.0f;
    }
    bench::ReportFrameTimes(state, ms);
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["copied_vertices"] = static_cast<double>(list.vertices().size());  // skeletons copy none
    state.counters["draw_items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_SkeletonCrowdFrame)
    ->ArgName("onScreen")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
