// Points and growth of the player fish, in a live stay level.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "PlayerWorld.h"
#include "game/enemies/BaseAnimSpine.h"

namespace reefbite::testing {
namespace {

// Each test starts from a fresh fish with 10 points in a running level, so a change made by one
// cannot reach the next.
class PlayerPoints : public ::testing::Test {
protected:
    PlayerPoints() : world(LoadFixture("player_stay.json")) { world.WaitForPlay(); }
    PlayerController& player() { return *world.player(); }
    PlayerWorld world;
};

TEST_F(PlayerPoints, FractionalPointsAreTruncatedAndKeptWhole) {
    // The whole count drops the fraction, 12.9 to 12, while `floatPoint` keeps it, so small gains
    // are not lost. With a time of 0 the label is right at once.
    player().SetPoint(12.9, 0, false, SetPointType::None);
    EXPECT_EQ(player().point, 12);
    EXPECT_FLOAT_EQ(player().floatPoint, 12.9f);
    EXPECT_EQ(player().GetTextPointText(), "12");
}

TEST(PlayerDeath, ZeroOrNegativePointsStartTheDeathSequenceAndLeaveThePoints) {
    // Each value needs its own world, because the first one already starts the death of its fish.
    for (double v : {0.0, -4.0}) {
        PlayerWorld world(LoadFixture("player_stay.json"));
        world.WaitForPlay();
        EXPECT_FALSE(world.canvas->animHungerDead()) << v;
        world.player()->SetPoint(v, 0.5f, true, SetPointType::Add);
        // No frame is stepped in between: the death starts within the call itself.
        EXPECT_TRUE(world.canvas->animHungerDead()) << v;
        EXPECT_EQ(world.player()->point, 10) << v;
    }
}

TEST_F(PlayerPoints, GainsPastTheLargestValueSaturateInsteadOfWrapping) {
    // A multiply boost on a big fish, a sum past the top, and a value far beyond it.
    EXPECT_EQ(PlayerController::SaturatingMul(INT_MAX / 2 + 1, 2.0), INT_MAX);
    // 2^20 times 2^12 is 2^32, past the top of a 32-bit int, so the result has to be limited
    // before it is turned into one.
    EXPECT_EQ(PlayerController::SaturatingMul(1 << 20, 4096.0), INT_MAX);
    EXPECT_EQ(PlayerController::SaturatingAdd(INT_MAX, 5), INT_MAX);
    // Below the limit the product is cut, not rounded: 7 times 1.5 is 10.5 and gives 10.
    EXPECT_EQ(PlayerController::SaturatingMul(7, 1.5), 10);

    player().SetPoint(static_cast<double>(PlayerController::SaturatingMul(INT_MAX - 3, 3.0)), 0, true,
                      SetPointType::Add);
    EXPECT_EQ(player().point, INT_MAX);
    // SetPoint has to limit the value itself, since this one never went through the saturating
    // helpers and converting it to int directly would be undefined.
    player().SetPoint(1e12, 0, true, SetPointType::None);
    EXPECT_EQ(player().point, INT_MAX);
    // A float cannot hold INT_MAX exactly, so the expected value goes through the same rounding.
    EXPECT_FLOAT_EQ(player().floatPoint, static_cast<float>(INT_MAX));
    // A total that wrapped to a negative number would be taken for zero or less and start the
    // death sequence.
    EXPECT_FALSE(world.canvas->animHungerDead()) << "a saturated fish is alive";
    EXPECT_EQ(player().GetTextPointText(), std::to_string(INT_MAX));
}

struct StepCase {
    int points;
    int steps;  // size steps passed in the default table
};

TEST_F(PlayerPoints, SizeStepsChangeExactlyAtTheTableBorders) {
    // Read once before any growth; every expected size is worked out from this base and not from
    // the size before.
    const float ori = player().oriScale;
    // Pairs on either side of a threshold, such as 9 and 10 or 49 and 50, show that a step counts
    // from the threshold itself. After the ninth at 10000 there is no further growth, even at
    // INT_MAX.
    const StepCase cases[] = {{9, 0},   {10, 1},   {49, 1},    {50, 2},     {99, 2},
                              {100, 3}, {9999, 8}, {10000, 9}, {INT_MAX, 9}};
    for (const StepCase& c : cases) {
        player().SetPoint(static_cast<double>(c.points), 0.5f, false, SetPointType::None);
        world.Seconds(0.6f);  // the resize tween has ended
        // Each step multiplies the size by 1.15, so two steps give 1.3225 times the base and nine
        // give about 3.52.
        const float expected = ori * std::pow(1.15f, static_cast<float>(c.steps));
        EXPECT_NEAR(player().curScale, expected, 1e-3f * expected) << c.points;
        // `curScale` is the size decided on and the transform is the size drawn; they agree once
        // the tween is over.
        EXPECT_NEAR(player().transform().localScale().x, expected, 1e-3f * expected) << c.points;
    }
}

TEST_F(PlayerPoints, TheOneTimeBossGrowthHappensOnce) {
    const float ori = player().oriScale;
    player().ScaleUp();
    player().ScaleUp();
    // The second call changes nothing: the factor stays 1.2 where growing twice would give 1.44.
    EXPECT_NEAR(player().oriScale, ori * 1.2f, 1e-5f);
    EXPECT_EQ(world.canvas->killBossAnims(), 1);
}

TEST_F(PlayerPoints, SkinStepStartsFollowTheSkinTable) {
    const int n = static_cast<int>(player().skinScale.size());
    ASSERT_EQ(n, 9);
    // The steps are counted from one, so 3 means the third threshold, 100. Zero and below give 1,
    // and numbers past the table give its last entry, 10000.
    EXPECT_EQ(player().GetSkinScale(0), 1);
    EXPECT_EQ(player().GetSkinScale(-2), 1);
    EXPECT_EQ(player().GetSkinScale(3), 100) << "the third entry";
    EXPECT_EQ(player().GetSkinScale(n + 5), 10000);
    // Despite the name, the result is the number of steps in the table and not a count of points.
    EXPECT_EQ(player().GetMaxSkinScalePoint(), 9);
}

TEST_F(PlayerPoints, TheEvolveGlowPlaysOnlyWhenTheStageRisesWithEvolveAsked) {
    ASSERT_NE(player().baseAnim, nullptr);
    ASSERT_EQ(player().baseAnim->GetNumberSkinInData(), 4)
        << "the fish art has a default skin and three stages";
    engine::GameObject* glow = player().vfxEvolve;
    ASSERT_NE(glow, nullptr);
    struct Case {
        int points;
        bool isPlayEvolve;
        int curEvolve;
        bool glows;
    };
    // The rows run in order on the same fish, so each starts from the stage the row before left.
    // At 250 points the stage stays at 1 while evolve is not asked, then rises to 2 with a glow
    // once it is.
    const Case cases[] = {
        {60, true, 1, false},                          // stage 1 is what a fresh fish already counts as shown
        {250, false, 1, false},                        // stage 2, but no evolve asked
        {250, true, 2, true},   {60, true, 2, false},  // a drop changes the skin silently
        {20, true, 1, false},                          // stage 0 shows skin "1"
        {1200, true, 3, true},
    };
    for (const Case& c : cases) {
        // Switched off before each change, so an active glow can only come from this call.
        glow->SetActive(false);
        player().SetPoint(static_cast<double>(c.points), 0, c.isPlayEvolve, SetPointType::None);
        EXPECT_EQ(player().curEvolve, c.curEvolve) << c.points;
        EXPECT_EQ(glow->activeSelf(), c.glows) << c.points;
    }
}

TEST(PlayerEvolve, StageFollowsThresholdsPassedScaledToTheSkins) {
    // With four skins: 0-49 points stage 0 (shown as skin "1"), 50-199 stage 1, 200-999 stage 2,
    // 1000 on stage 3.
    const std::vector<int>& table = PlayerController::DefaultScale();
    const std::pair<int, int> cases[] = {{0, 0},   {9, 0},   {49, 0},   {50, 1},   {199, 1},
                                         {200, 2}, {999, 2}, {1000, 3}, {5000, 3}, {INT_MAX, 3}};
    for (auto [points, stage] : cases)
        EXPECT_EQ(PlayerController::EvolveStage(table, points, 4), stage) << points;
    // An empty table has no stage at all, which -1 keeps apart from the valid stage 0.
    EXPECT_EQ(PlayerController::EvolveStage({}, 50, 4), -1);
    // Even with all thresholds passed and nine skins to choose from, the stage stops at 3.
    EXPECT_EQ(PlayerController::EvolveStage(table, 10000, 9), 3) << "capped at 3";
}

}  // namespace
}  // namespace reefbite::testing

namespace reefbite::testing {
namespace {

struct ShareCase {
    std::string fixture;
    GameMode mode;
};

class PlayerScreenShare : public ::testing::TestWithParam<ShareCase> {};

// However many steps it grows, the fish never takes more than about a sixth of the screen's height:
// its art at its scale against what the camera shows once the zoom has settled.
TEST_P(PlayerScreenShare, TheFishStaysWithinASixthOfTheScreensHeight) {
    PlayerWorld world(LoadFixture(GetParam().fixture), GetParam().mode);
    world.WaitForPlay();
    PlayerController& p = *world.player();
    // One fish grows through all the sizes, from its small start to far past the last threshold at
    // 10000, where the steps have run out.
    for (int points : {5, 60, 120, 600, 2500, 12000, 2000000}) {
        p.SetPoint(points, 0.2f, false, SetPointType::None);
        // Covers the 0.2 s resize and leaves the camera time to zoom out after it.
        world.Seconds(1.0f);
        // The orthographic size is half of the visible height, hence the factor of two.
        const float viewHeight = 2 * engine::Camera::main()->orthographicSize;
        const float fish = p.transform().localScale().y * p.FishHeight();
        // The small allowance is for a zoom that has not quite reached its end.
        EXPECT_LE(fish / viewHeight, PlayerController::MAX_SCREEN_SHARE + 0.005f) << points << " points";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerScreenShare,
                         ::testing::Values(ShareCase{"player_stay.json", GameMode::Normal},
                                           ShareCase{"player_move.json", GameMode::Normal},
                                           ShareCase{"player_move.json", GameMode::Testing}),
                         [](const auto& info) {
                             // Gives the names Stay, Move and MoveSurvival. They have to differ
                             // from each other and use plain letters, as GoogleTest builds the
                             // test names from them.
                             return std::string(info.param.fixture == "player_stay.json" ? "Stay" : "Move") +
                                    (info.param.mode == GameMode::Testing ? "Survival" : "");
                         });

}  // namespace
}  // namespace reefbite::testing
