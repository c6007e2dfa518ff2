// The blast ring: a closed circle that grows by the physics step each frame, thins linearly to nothing
// at its largest radius and then goes back to its pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/items/BlastWave.h"
#include "game/items/HazardTemplates.h"

namespace reefbite {
namespace {

TEST(HazardBlast, AClosedRingGrowsAndThinsToNothing) {
    engine::Engine engine;
    engine::Template t = *HazardTemplates::BlastRing();
    t.active = false;
    t.position = {2, 1, 0};
    engine::GameObject* g = engine::Instantiate(t);
    auto* wave = g->GetComponent<BlastWave>();
    wave->pointsCount = 32;
    wave->maxRadius = 2;
    wave->speed = 5;
    wave->startWidth = 0.4f;
    g->SetActive(true);
    auto* line = g->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 33);

    int frames = 0;
    float lastWidth = wave->startWidth;
    while (g->activeSelf() && frames < 600) {
        const float r = wave->radius();
        // Five units a game second, from nothing: a frame of 1/60 s adds 1/12.
        EXPECT_NEAR(r, std::min(2.0f, frames / 60.0f * 5), 1e-4f) << frames;
        for (int i = 0; i <= 32; ++i) EXPECT_NEAR(line->GetPosition(i).xy().Length(), r, 1e-4f) << i;
        EXPECT_NEAR(line->GetPosition(32).x, line->GetPosition(0).x, 1e-6f)
            << "the last point closes the ring";
        EXPECT_NEAR(line->GetPosition(32).y, line->GetPosition(0).y, 1e-6f);
        EXPECT_NEAR(line->GetPosition(8).x, r, 1e-4f) << "a quarter of the way round lies on +x";
        EXPECT_NEAR(line->widthMultiplier, 0.4f * (1 - r / 2), 1e-5f);
        EXPECT_LE(line->widthMultiplier, lastWidth);
        lastWidth = line->widthMultiplier;
        engine.Step(1);
        ++frames;
    }
    EXPECT_FALSE(g->activeSelf()) << "the ring deactivates at its largest radius";
    EXPECT_FLOAT_EQ(lastWidth, 0);
    EXPECT_EQ(frames, 25) << "radius 2 in 24 frames (0.4 s) of growth, gone the frame after";

    g->SetActive(true);
    EXPECT_EQ(wave->radius(), 0) << "each activation starts a new ring";
    engine.Step(3);
    EXPECT_NEAR(wave->radius(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace reefbite
