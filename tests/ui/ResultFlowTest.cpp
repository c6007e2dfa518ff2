// A level's end as a player meets it: the win screen and its rewards, the lose screen and revive,
// replay, skip and the transition to the next level; driven by scripts and read from dumps.
#include <string>

#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// The taps are two seconds apart, f1 first, so a test can look at the level between them or let
// both run and reach the win.
constexpr const char* EAT_BOTH =
    R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.0, "tapObject": "f2" } ] })";

/// Eats both fish of the two-fish level and waits until the win screen shows its buttons.
void WinTwoFishLevel(HudGame& game) {
    // ASSERT_ macros return from this helper alone. When a wait fails here the calling test
    // carries on, so its own checks fail after the one that names the cause.
    game.Script(EAT_BOTH);
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogWin(); }, 10));
    // The plain button comes 2.5 + 1 + 2 = 5.5 s after the win, so a limit of 6 s leaves half a
    // second to spare. A longer delay on the win screen needs a longer limit here.
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown("btnNext"); }, 6));
}

// Walks one win from the last bite to play in the next level. Each wait ends a little after the
// step it checks, and the waits add up, so changing one moves all the checks below it.
TEST(WinScreen, WonStayLevelPaysThePlainRewardAndBuildsTheNextLevelBehindTheTransition) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built) << game.session.error();
    game.Script(EAT_BOTH);
    // The flag turns true at the moment of the win, before the panel can be seen. Stopping here
    // gives the waits below their zero point.
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogWin(); }, 10));
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogWin"]);
    EXPECT_FALSE(d["level"]["isPlay"]);
    const int reward = d["level"]["levelPearl"];
    ASSERT_GT(reward, 0);
    EXPECT_EQ(game.ui().txtAddPearl(), "<sprite=0> " + std::to_string(reward));

    // The panel follows 2.5 s after the win, the video button 1 s later, the plain one 2 s after that.
    EXPECT_FALSE(game.Shown("dialogWin"));
    // The in-play buttons are already gone during the 2.5 s before the panel shows.
    EXPECT_FALSE(game.Shown("groupButtons"));
    // Counted from the win, the three waits end at 2.6, 3.6 and 5.6 s, each 0.1 s after its step
    // at 2.5, 3.5 and 5.5 s.
    game.StepSeconds(2.6);
    EXPECT_TRUE(game.Shown("dialogWin"));
    EXPECT_FALSE(game.Shown("btnNextAds"));
    game.StepSeconds(1.0);
    EXPECT_TRUE(game.Shown("btnNextAds"));
    EXPECT_FALSE(game.Shown("btnNext"));
    game.StepSeconds(2.0);
    ASSERT_TRUE(game.Shown("btnNext"));

    ASSERT_TRUE(game.Press("btnNext"));
    // No frame runs between the two presses, so the first press itself has to shut the button.
    // Waiting for the next frame to do it would let a quick second tap through.
    EXPECT_FALSE(game.Press("btnNext")) << "the reward is taken once";
    // Stops 1.5 s after the press: the pearls are already stored, and the transition is still a
    // second away.
    game.StepSeconds(1.5);
    d = game.Dump();
    EXPECT_EQ(d["store"]["PEARL"], reward);
    EXPECT_EQ(d["texts"]["textPearl"], std::to_string(reward));
    EXPECT_TRUE(game.Shown("pearl"));
    EXPECT_TRUE(game.Shown("dialogWin")) << "the count-up plays on the win screen";

    // 2.5 s after the press the transition closes; 1.5 s later the next level is built.
    game.StepSeconds(1.2);
    // Now 2.7 s after the press, just past the 2.5 s at which the transition closes over the win
    // screen.
    EXPECT_FALSE(game.Shown("dialogWin"));
    EXPECT_TRUE(game.Shown("fishMasked"));
    EXPECT_EQ(game.ads.interstitials, std::vector<std::string>{"EndLevel"});
    // This brings the time since the press to 4.2 s, past the 2.5 + 1.5 = 4.0 s at which the level
    // is built. The mask still has to open, which the wait below covers.
    game.StepSeconds(1.5);
    d = game.Dump();
    EXPECT_EQ(d["store"]["LEVEL"], 5);
    EXPECT_EQ(d["texts"]["txtLevel"], "Level 5");
    // enemyCount counts fish eaten, not fish left, so a freshly built level starts at 0.
    EXPECT_EQ(d["level"]["enemyCount"], 0);
    ASSERT_TRUE(game.StepUntil([&] { return !game.ui().fishMasked(); }, 3));
    d = game.Dump();
    EXPECT_TRUE(d["level"]["isPlay"]);
    EXPECT_FALSE(d["screens"]["dialogWin"]);
    // The same amount as before the transition: building the next level pays nothing more.
    EXPECT_EQ(d["store"]["PEARL"], reward);
    EXPECT_TRUE(game.Shown("groupButtons"));
}

// Runs the whole win once per case in a new game, so pearls paid in one case cannot add to the
// next.
TEST(WinScreen, BonusVideoPaysTheMultiplierUnderTheFrozenMarkerOnlyWhenFinished) {
    struct Case {
        ShowResult result;
        float marker;    // bonus position, -1..1
        int multiplier;  // 0: nothing paid, the bar runs again
    };
    // The unfinished videos use the marker position that pays five times when finished, so a
    // payment of 0 there can come only from the video's result.
    const Case cases[] = {{ShowResult::Finished, 0.0f, 5},
                          {ShowResult::Finished, -0.8f, 2},
                          {ShowResult::Finished, 0.3f, 3},
                          {ShowResult::Skipped, 0.0f, 0},
                          {ShowResult::Failed, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ShowResultName(c.result)) + " at " + std::to_string(c.marker));
        HudGame game(Options("play_stay_two.json", 4));
        ASSERT_TRUE(game.built);
        game.ads.result = c.result;
        WinTwoFishLevel(game);
        // Read before the press, as the base the multiplier is applied to.
        const int reward = game.gm().levelPearl;
        // Hold the marker where the case says for a frame, as the sliding marker would pass it.
        game.ui().bonusTween().Kill();
        // The track is centred on 0 and reaches half its width to either side, so -0.8 lies four
        // fifths of the way to the left end. With the tween still alive, the next frame would
        // slide the marker on.
        engine::Transform& marker = game.ui().targetBonus()->transform();
        marker.SetLocalPosition({c.marker * HudView::BONUS_RANGE_WIDTH / 2, marker.localPosition().y, 0});
        // The frame lets the screen take up the marker's new place before the press uses it.
        game.Step();
        ASSERT_TRUE(game.Press("btnNextAds"));
        EXPECT_EQ(game.ads.rewarded, std::vector<std::string>{"NextLevelAds"});
        game.StepSeconds(2.0);
        const json d = game.Dump();
        EXPECT_FALSE(d["screens"]["loadingAds"]);
        // A save with no pearls may lack the key, so it is read with 0 as the default. For the
        // marker at 0.3 the multiplier is 3 and the store must hold three times the level's
        // reward.
        EXPECT_EQ(d["store"].value("PEARL", 0), c.multiplier * reward);
        if (c.multiplier == 0) {
            // The bar restarted from the left end and both buttons work again.
            EXPECT_TRUE(game.ui().bonusTween().IsPlaying());
            EXPECT_TRUE(game.ui().btnNext().interactable);
            EXPECT_TRUE(game.ui().btnNextAds().interactable);
            EXPECT_TRUE(d["screens"]["dialogWin"]);
        }
    }
}

// Uses 9 pearls and 3 extra: the text shows the sum, 12, with the extra part in brackets, and both
// buttons work from the sum, 12 for the plain one and 5 x 12 = 60 for the video.
TEST(WinScreen, ExtraPearlsJoinTheRewardAndItsText) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1.5);
    game.gm().levelPearl = 9;
    game.gm().levelManage->extraPearl = 3;
    // Opened directly, with no fish eaten, so the reward is made of the two numbers set above.
    game.ui().OpenWinGame(true);
    EXPECT_EQ(game.ui().txtAddPearl(), "<sprite=0> 12 (+3)");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown("btnNext"); }, 7));
    // The marker at the middle shows five times the reward on the video button.
    game.ui().bonusTween().Kill();
    game.ui().targetBonus()->transform().SetLocalPosition({0, 0, 0});
    game.Step();
    EXPECT_EQ(game.ui().txtAdsPearl(), "<sprite=0> 60");
    // The video button is offering 60 at this point; the plain one must still pay 12.
    ASSERT_TRUE(game.Press("btnNext"));
    game.StepSeconds(2);
    EXPECT_EQ(game.Dump()["store"]["PEARL"], 12);
}

// Segments include their left border: -0.6 already pays 3 while -0.61 still pays 2. The borders at
// -0.6, -0.2, 0.2 and 0.6 give the multipliers 2, 3, 5, 3, 2 from left to right.
TEST(WinScreen, BonusSegmentBordersBelongToTheSegmentTheyOpen) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    CanvasManager& ui = game.ui();
    engine::Transform& marker = ui.targetBonus()->transform();
    struct Case {
        float p;
        int coef;  // after this position, in order
        int highlight;
    };
    // 1.0 and anything outside -1..1 keep the multiplier of the last segment the marker stood in.
    const Case cases[] = {{-1.0f, 2, 0}, {-0.6f, 3, 1}, {-0.2f, 5, 2}, {0.2f, 3, 3}, {0.6f, 2, 4},
                          {1.0f, 2, 4},  {0.0f, 5, 2},  {1.0f, 5, 2},  {1.3f, 5, 2}, {-0.61f, 2, 0}};
    // All cases share one screen and run in order, because some depend on the one before. 1.0
    // gives 2 after 0.6 but 5 after 0.0, so reordering the table changes what is expected.
    for (const Case& c : cases) {
        marker.SetLocalPosition({c.p * HudView::BONUS_RANGE_WIDTH / 2, 0, 0});
        // Called directly, with no frame in between that could move the marker off the border.
        ui.SetBonus();
        EXPECT_EQ(ui.GetBonus(), c.coef) << c.p;
        EXPECT_EQ(ui.bonusPoint(), c.highlight) << c.p;
    }
}

// Normal mode offers skip and no revive; survival, tested further down, does the opposite.
TEST(LoseScreen, LostLevelOpensTheLoseScreenWithSkipInNormalMode) {
    HudGame game(Options("hud_lose.json", 2));
    ASSERT_TRUE(game.built) << game.session.error();
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 12));
    game.Step();
    const json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogLose"]);
    EXPECT_FALSE(d["screens"]["dialogWin"]);
    EXPECT_FALSE(d["level"]["isPlay"]);
    EXPECT_FALSE(d["player"]["active"]);
    EXPECT_TRUE(game.Shown("dialogLose"));
    EXPECT_TRUE(game.Shown("btnSkipLose"));
    EXPECT_FALSE(game.Shown("btnRevive"));
    EXPECT_FALSE(game.Shown("groupButtons"));
    // The death must run once, even though frames go on after the fish is eaten.
    EXPECT_EQ(game.ui().deathSequences(), 1);

    // Once lost, a win cannot open over it.
    game.ui().OpenWinGame(true);
    EXPECT_FALSE(game.ui().dialogWin());

    // Try again rebuilds the same level.
    ASSERT_TRUE(game.Press("btnReplayLose"));
    // Just past the 1.5 s the transition needs before the level is built again.
    game.StepSeconds(1.6);
    EXPECT_FALSE(game.Dump()["screens"]["dialogLose"]);
    EXPECT_TRUE(game.Dump()["player"]["active"]);
    // The default of 2 accepts a save without the key as well; what matters is that losing did not
    // move the level on.
    EXPECT_EQ(game.Dump()["store"].value("LEVEL", 2), 2);
}

// One way to lose. The name becomes the end of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct LoseCase {
    const char* name;
    const char* fixture;
    /// Where the player fish is put once play has started (world units); the big fish eats it there.
    engine::Vec2 put;
    const char* reason;  // the dump's name
    const char* line;    // what the lose screen says
};

class LoseReasonLine : public ::testing::TestWithParam<LoseCase> {};

// Puts the fish in harm's way and lets the game end the run by itself, then checks the cause both
// as the dump's short name and as the line the player reads.
TEST_P(LoseReasonLine, TheLoseScreenSaysWhyTheRunEnded) {
    const LoseCase& c = GetParam();
    HudGame game(Options(c.fixture, 2));
    ASSERT_TRUE(game.built) << game.session.error();
    // Waits for play to begin, so that the start of the level is over before the fish is moved.
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 4));
    PlayerController& fish = *game.gm().player;
    fish.transform().SetPosition({c.put.x, c.put.y, 0});
    // The controller keeps its own position beside the transform's. Both are set, so they agree on
    // where the fish is when the next frame runs.
    fish.position = fish.transform().position();
    // One limit serves all the causes, the quick ones and starving alike.
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 25));
    game.Step();
    const json d = game.Dump();
    EXPECT_EQ(d["level"]["loseReason"], c.reason);
    EXPECT_EQ(d["texts"]["txtLoseReason"], c.line);
    EXPECT_EQ(game.ui().txtLoseReason(), c.line);

    // A new run has no cause until it ends again.
    ASSERT_TRUE(game.Press("btnReplayLose"));
    game.StepSeconds(2);
    EXPECT_EQ(game.Dump()["level"]["loseReason"], "");
}

// Three cases share one fixture, so there the put position alone decides the cause: the bomb is
// met at x = 6 and the poison at x = -6, both at y = -10.
INSTANTIATE_TEST_SUITE_P(
    Causes, LoseReasonLine,
    ::testing::Values(LoseCase{"Eaten", "lose_hazards.json", {0, -4.5f}, "eaten", "Eaten by a bigger fish"},
                      LoseCase{"Starved", "hud_carnage.json", {0, -3}, "starved", "Starved"},
                      LoseCase{"Bomb", "lose_hazards.json", {6, -10}, "bomb", "Caught by a bomb"},
                      LoseCase{"Poison", "lose_hazards.json", {-6, -10}, "poison", "Poisoned"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoseScreen, SurvivalOffersOneRevivePerLevel) {
    CommandLine o = Options("hud_lose.json", 2);
    o.mode = "survival";
    HudGame game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    game.StepSeconds(2);
    // Starts the hunger death directly, so the test need not wait for the fish to starve.
    game.ui().AnimHungerDead();
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 3));
    game.Step();
    EXPECT_TRUE(game.Shown("btnRevive"));
    EXPECT_FALSE(game.Shown("btnSkipLose"));

    ASSERT_TRUE(game.Press("btnRevive"));
    EXPECT_EQ(game.ads.rewarded, std::vector<std::string>{"Revive"});
    game.Step();
    json d = game.Dump();
    EXPECT_FALSE(d["screens"]["dialogLose"]);
    EXPECT_TRUE(d["level"]["isPlay"]);
    EXPECT_TRUE(d["player"]["active"]);
    // The mark stays on the player after the revive; the second death below shows the offer is
    // then gone.
    EXPECT_TRUE(d["player"]["isRevive"]);

    game.StepSeconds(1);
    game.ui().AnimHungerDead();
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 3));
    game.Step();
    EXPECT_FALSE(game.Shown("btnRevive")) << "one revive per level";
    EXPECT_FALSE(game.Shown("btnSkipLose")) << "no skip in survival";
    EXPECT_TRUE(game.Shown("btnReplayLose"));
}

// A failed video must neither revive the fish nor use up the one revive: the button is still there
// to try again.
TEST(LoseScreen, FailedReviveVideoLeavesTheLoseScreenOpen) {
    CommandLine o = Options("hud_lose.json", 2);
    o.mode = "survival";
    HudGame game(o);
    ASSERT_TRUE(game.built);
    game.ads.result = ShowResult::Failed;
    game.StepSeconds(2);
    game.ui().AnimHungerDead();
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown("btnRevive"); }, 3));
    ASSERT_TRUE(game.Press("btnRevive"));
    game.Step();
    EXPECT_TRUE(game.Dump()["screens"]["dialogLose"]);
    EXPECT_FALSE(game.Dump()["screens"]["loadingAds"]);
    EXPECT_TRUE(game.Shown("btnRevive"));
}

TEST(Replay, ReplayRebuildsTheSameLevelWithItsFishBack) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    // The button is pressed 4.5 s into the script. The waits below end at 4.4, 4.6 and 6.2 s: just
    // before the press, just after it, and past the 1.5 s the rebuild takes.
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.5, "button": "btnReplay" } ] })");
    game.StepSeconds(4.4);
    json d = game.Dump();
    ASSERT_EQ(d["level"]["enemyCount"], 1);
    // Kept for comparing addresses; the object it points to is replaced by the replay and must not
    // be read afterwards.
    const engine::GameObject* before = game.gm().level;
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.ui().fishMasked());
    EXPECT_EQ(game.ads.interstitials, std::vector<std::string>{"ReplayLevel"});
    game.StepSeconds(1.6);
    d = game.Dump();
    EXPECT_NE(game.gm().level, before);
    EXPECT_EQ(d["level"]["objectName"], "Level 4");
    EXPECT_EQ(d["level"]["enemyCount"], 0);
    EXPECT_EQ(d["store"].value("LEVEL", 4), 4);
    // This includes f1, which was eaten before the replay.
    for (const json& fish : d["enemies"]) EXPECT_TRUE(fish["active"]) << fish["id"];
    EXPECT_EQ(d["player"]["point"], 5);
}

TEST(Replay, DoesNothingWhileAResultScreenIsOpen) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    WinTwoFishLevel(game);
    const engine::GameObject* before = game.gm().level;
    // Calls the method itself, since the in-play buttons are hidden on the win screen.
    game.ui().ReplayLevel();
    // Longer than the 1.5 s a replay needs to rebuild, so an unchanged level means none was
    // started.
    game.StepSeconds(2);
    EXPECT_EQ(game.gm().level, before);
    EXPECT_TRUE(game.ads.interstitials.empty());
    EXPECT_TRUE(game.Shown("dialogWin"));
}

TEST(Skip, FinishedSkipVideoBuildsTheNextLevel) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    // The video stays open until Finish is called, which gives the test time to look at the game
    // while it waits.
    game.ads.deferred = true;
    game.StepSeconds(1.5);
    ASSERT_TRUE(game.Press("btnSkip"));
    game.Step();
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["loadingAds"]);
    EXPECT_EQ(d["timeScale"], 0.0) << "the game waits for the video";
    game.ads.Finish(ShowResult::Finished);
    game.Step();
    d = game.Dump();
    EXPECT_FALSE(d["screens"]["loadingAds"]);
    EXPECT_EQ(d["timeScale"], 1.0);
    // The level number is saved as soon as the video ends, while the level itself comes after the
    // transition, 1.6 s further on.
    EXPECT_EQ(d["store"]["LEVEL"], 5);
    game.StepSeconds(1.6);
    EXPECT_EQ(game.Dump()["texts"]["txtLevel"], "Level 5");
}

TEST(Skip, WithoutAConnectionTheNoConnectionDialogOpensAndNothingElse) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    // The connection drops half a second before the press, so the game already knows of it when
    // skip is asked for.
    game.Script(R"({ "events": [ { "t": 1.0, "network": false }, { "t": 1.5, "button": "btnSkip" } ] })");
    game.StepSeconds(1.7);
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogNoInternet"]);
    EXPECT_FALSE(d["screens"]["loadingAds"]);
    EXPECT_EQ(d["timeScale"], 1.0);
    // The connection is checked before a video is requested, so no request was made.
    EXPECT_TRUE(game.ads.rewarded.empty());
    ASSERT_TRUE(game.Press("btnCloseNoInternet"));
    game.Step();
    EXPECT_FALSE(game.Dump()["screens"]["dialogNoInternet"]);
}

}  // namespace
}  // namespace reefbite::testing
