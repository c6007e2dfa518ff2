// The same level lasts the same on every display: its clocks count game seconds, not frames. Level 7
// ("Keep eating or starve!") played at 30, 60 and 120 frames a second, the player never eating.
#include <gtest/gtest.h>

#include "HudGame.h"
#include "engine/time/Time.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

struct RateCase {
    const char* name;
    int framesPerSecond;
};

class FrameRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRate, LevelSevensHungerBarEmptiesInItsHungerTime) {
    HudGame game(Options("", 7));
    ASSERT_TRUE(game.built) << game.session.error();
    const float dt = 1.0f / static_cast<float>(GetParam().framesPerSecond);
    game.frameSeconds = dt;
    game.Step();  // the level is built on the first frame
    GameManager& gm = game.gm();
    ASSERT_EQ(gm.mode, Mode::StayCarnage);
    const float hungerTime = gm.levelManage->hungerTime;
    ASSERT_EQ(hungerTime, 20);

    // The opening camera move (0.75 s, then a 1 s return) ends play's wait and starts the drain.
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().hungerValue() < 1; }, 5));
    const double drainStarted = engine::Time::Current().time - dt;  // the first frame of draining has passed
    // (after the first frame, which builds the level)
    EXPECT_NEAR(drainStarted, 1.75 + dt, 2 * dt) << "the opening move takes as long at any rate";

    ASSERT_TRUE(game.StepUntil([&] { return game.ui().hungerValue() <= 0; }, 25));
    const double emptied = engine::Time::Current().time - drainStarted;
    EXPECT_NEAR(emptied, hungerTime, dt + 1e-3) << "the bar lasts the level's hungerTime";
    EXPECT_EQ(gm.player->point, 5) << "the fish never ate";
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 3));
    EXPECT_EQ(game.Dump()["level"]["loseReason"], "starved");
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameRate,
                         ::testing::Values(RateCase{"Thirty", 30}, RateCase{"Sixty", 60},
                                           RateCase{"OneHundredTwenty", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
