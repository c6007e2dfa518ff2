// Gentle play: a bite from a bigger fish, starving and a bomb cost points and give a moment of shield
// instead of the run, which ends only at zero points; a win pays half the pearls.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "HudGame.h"
#include "data/Choices.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// Builds the in-memory store that a HudGame takes over when it is constructed, so the choice is in
// place before the session starts. With gentle false the key is left unset rather than written as
// 0, so that run is the one of a player who never made the choice.
std::unique_ptr<engine::KeyValueStore> GentleSave(bool gentle) {
    auto kv = engine::KeyValueStore::OpenInMemory();
    if (gentle) kv->SetInt(Choices::GENTLE_MODE, 1);
    return kv;
}

struct BiteCase {
    const char* name;
    int points;      // the player's before the bite
    bool survives;   // the run goes on
    int pointsLeft;  // when it does
};

class GentleBite : public ::testing::TestWithParam<BiteCase> {};

TEST_P(GentleBite, ABiggerFishCostsAShareOfThePointsUntilNoneAreLeft) {
    const BiteCase& c = GetParam();
    HudGame game(Options("hud_lose.json", 2), GentleSave(true));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    // The points are set once play has begun and before the tap is scripted, so the bite meets
    // exactly c.points.
    game.gm().player->SetPoint(c.points, 0, false, SetPointType::None);
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
    game.StepSeconds(6);
    const json d = game.Dump();
    EXPECT_EQ(d["screens"]["dialogLose"], !c.survives);
    EXPECT_EQ(d["player"]["active"], c.survives);
    // pointsLeft is compared only when the run goes on; in the losing case its 0 is never read.
    if (c.survives) {
        EXPECT_EQ(d["player"]["point"], c.pointsLeft);
        EXPECT_FALSE(d["level"]["isLose"]);
        EXPECT_TRUE(d["level"]["isPlay"]);
        EXPECT_EQ(game.ui().deathSequences(), 0);
    }
}

// The expected losses fit a share of 30 percent: 12 of 40, and 2 of 5 where the exact share would
// be 1.5. A single point cannot cover any loss, so that bite ends the run.
INSTANTIATE_TEST_SUITE_P(Cases, GentleBite,
                         ::testing::Values(BiteCase{"FivePointsLoseTwo", 5, true, 3},
                                           BiteCase{"FortyPointsLoseTwelve", 40, true, 28},
                                           BiteCase{"OnePointLeftEndsTheRun", 1, false, 0}),
                         CaseName::ByName);

TEST(GentleMode, TheShieldAfterABiteKeepsTheFishFromBitingAgainAndHidesItsMark) {
    HudGame game(Options("hud_lose.json", 2), GentleSave(true));
    ASSERT_TRUE(game.built);
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().player && game.gm().player->IsShielded(); }, 6));
    // One more frame after the shield is first seen, so the dump shows the mark as the shielded
    // state leaves it.
    game.Step();
    const json d = game.Dump();
    EXPECT_FALSE(d["enemies"][0]["danger"]) << "while the shield lasts the big fish cannot bite";
    // Read while the shield is up, so the check a second later compares with the points left after
    // the first bite, whatever that bite cost.
    const int left = d["player"]["point"];
    game.StepSeconds(1);
    EXPECT_EQ(game.Dump()["player"]["point"], left) << "one bite, one loss";
    ASSERT_TRUE(game.StepUntil([&] { return !game.gm().player->IsShielded(); }, 4));
    game.Step();
    EXPECT_TRUE(game.Dump()["enemies"][0]["danger"]);
}

TEST(GentleMode, StarvingCostsPointsAndFillsTheBarAgain) {
    HudGame game(Options("hud_carnage.json", 3), GentleSave(true));
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().hungerValue() < 0.99f; }, 6));
    ASSERT_TRUE(game.StepUntil([&] { return game.Dump()["player"]["point"] != 5; }, 6));
    // Half a second is 30 frames, and a full bar on this level lasts 200, so a refilled bar stands
    // near 0.85: above the 0.8 asked for below. A second loss in that time would take the points
    // under 3.
    game.StepSeconds(0.5);
    EXPECT_EQ(game.Dump()["player"]["point"], 3);
    EXPECT_GT(game.ui().hungerValue(), 0.8f);
    EXPECT_EQ(game.ui().deathSequences(), 0);
    EXPECT_TRUE(game.Dump()["player"]["active"]);
}

TEST(GentleMode, AWinPaysHalfThePearlsOfTheNormalMode) {
    int pearls[2] = {};
    for (int gentle = 0; gentle < 2; ++gentle) {
        // Each round has its own game and its own store, so nothing earned in the normal run
        // reaches the gentle one; index 0 is normal, 1 is gentle.
        HudGame game(Options("play_stay_two.json", 4), GentleSave(gentle == 1));
        ASSERT_TRUE(game.built);
        game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.0, "tapObject": "f2" } ] })");
        ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogWin(); }, 10));
        pearls[gentle] = game.Dump()["level"]["levelPearl"];
    }
    // The halving is integer division, so a normal pay of 1 or 0 would make the expected gentle
    // pay 0 and prove nothing.
    ASSERT_GT(pearls[0], 1);
    EXPECT_EQ(pearls[1], pearls[0] / 2);
}

TEST(GentleMode, TheSurvivalModeKeepsItsOwnRulesWhateverTheChoice) {
    CommandLine o = Options("hud_lose.json", 2);
    o.mode = "survival";
    // The store still says gentle; only the mode differs from the tests above, and here the bite
    // must lead to the lose screen.
    HudGame game(o, GentleSave(true));
    ASSERT_TRUE(game.built);
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
    EXPECT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 12));
}

/// Whether the home's button of that name shows.
bool HomeShows(const char* name) {
    // A button that is not found counts as not shown, and so does one whose parent is hidden.
    const engine::ui::Button* b = engine::ui::Button::Find(name);
    return b && b->gameObject()->activeInHierarchy();
}

TEST(GentleMode, IsChosenOnTheHomeBesideTheNormalModeAndHiddenInSurvival) {
    // No level number, so the game stays on the home, and no store, so the choice starts unset.
    HudGame game(Options("play_stay_two.json", std::nullopt));
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.5);
    EXPECT_TRUE(HomeShows("btnGentleHomeOn"));
    ASSERT_TRUE(game.Press("btnGentleHomeOn"));
    EXPECT_EQ(game.Dump()["store"][Choices::GENTLE_MODE], 1);
    EXPECT_TRUE(HomeShows("btnGentleHomeOff"));
    EXPECT_FALSE(HomeShows("btnGentleHomeOn"));
    ASSERT_TRUE(game.Press("btnNormalMode"));  // on to the survival mode
    // Both buttons are checked, because the choice is on at this point and either one could be
    // left showing.
    EXPECT_FALSE(HomeShows("btnGentleHomeOff"));
    EXPECT_FALSE(HomeShows("btnGentleHomeOn"));
    ASSERT_TRUE(game.Press("btnSurviveMode"));  // back: the choice was kept
    EXPECT_TRUE(HomeShows("btnGentleHomeOff"));
}

}  // namespace
}  // namespace reefbite::testing
