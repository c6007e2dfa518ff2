// Calm motion: the camera never zooms or moves faster than a gentle pace, and the screen's edges glow
// slowly and faintly where they would flash.
#include <cmath>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "HudGame.h"
#include "data/Choices.h"
#include "engine/ui/UIAnimation.h"

namespace reefbite::testing {
namespace {

std::unique_ptr<engine::KeyValueStore> Save(bool calm) {
    auto kv = engine::KeyValueStore::OpenInMemory();
    if (calm) kv->SetInt(Choices::CALM_MOTION, 1);
    return kv;
}

struct ZoomCase {
    const char* name;
    bool calm;
    float asked;      // seconds the game asks the zoom to take
    bool doneBy0_3s;  // the camera has its new size 0.3 s later
};

class CameraZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoom, TakesAtLeastTheCalmTimeOnlyWithCalmMotion) {
    const ZoomCase& c = GetParam();
    HudGame game(Options("play_stay_two.json", 4), Save(c.calm));
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 6));
    game.StepSeconds(1);
    game.gm().ScaleCam(9, c.asked);
    game.StepSeconds(0.3);
    EXPECT_EQ(std::abs(game.Dump()["camera"]["size"].get<float>() - 9) < 1e-3f, c.doneBy0_3s);
    game.StepSeconds(Choices::CALM_CAMERA_TIME);
    EXPECT_NEAR(game.Dump()["camera"]["size"].get<float>(), 9, 1e-3f) << "every zoom arrives";
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraZoom,
                         ::testing::Values(ZoomCase{"QuickZoomPlaysAsAsked", false, 0.2f, true},
                                           ZoomCase{"QuickZoomSlowsWithCalmMotion", true, 0.2f, false},
                                           ZoomCase{"AJumpStaysAJump", true, 0.0f, true}),
                         CaseName::ByName);

TEST(CalmMotion, TheEdgesGlowSlowlyInPlaceOfTheFlash) {
    for (const bool calm : {false, true}) {
        HudGame game(Options("play_stay_two.json", 4), Save(calm));
        ASSERT_TRUE(game.built);
        ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 6));
        game.ui().FlashScreen();
        game.StepSeconds(0.3);
        const auto* anim = game.ui().Ui("flashScreen")->GetComponent<engine::ui::UIAnimation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->currentClip(), calm ? "flashScreenCalm" : "flashScreenAnim");
        game.StepSeconds(0.5);
        EXPECT_EQ(game.Shown("flashScreen"), calm) << "the glow lasts longer than a flash";
    }
}

}  // namespace
}  // namespace reefbite::testing
