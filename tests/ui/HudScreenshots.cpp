// Pictures of every screen, for looking at them: run with --gtest_also_run_disabled_tests and
// REEFBITE_SHOTS=<dir>.
#include <cstdlib>

#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/DataGame.h"

namespace reefbite::testing {
namespace {

std::string ShotDir() {
    // getenv gives null when the variable is not set, and a std::string must not be built from
    // null, hence the fallback directory.
    const char* dir = std::getenv("REEFBITE_SHOTS");
    return dir ? dir : "/tmp";
}

TEST(HudScreens, DISABLED_Pictures) {
    const std::string dir = ShotDir();
    {
        // Each block has a game of its own, destroyed at the closing brace before the next level
        // is loaded.
        HudGame game(Options("hud_carnage.json", 3));
        ASSERT_TRUE(game.built);
        game.StepSeconds(2.2);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_play.png"));
        game.Press("btnSetting");
        game.StepSeconds(0.3);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_settings.png"));
        // The settings are closed before the next dialog opens, and that one before the notice, so
        // that no picture shows two of them stacked.
        game.Press("btnReturn");
        game.ui().OpenNoInternet(true);
        game.StepSeconds(0.2);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_nointernet.png"));
        game.ui().OpenNoInternet(false);
        game.ui().SetNoticeTapFish({0, 2, 0}, true);
        game.StepSeconds(0.3);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_notice.png"));
    }
    {
        HudGame game(Options("play_stay_two.json", 4));
        ASSERT_TRUE(game.built);
        game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.0, "tapObject": "f2" } ] })");
        // The two taps win the level. The limit of 10 s ends the test if they do not, since the
        // pictures below would show the wrong screen.
        ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogWin(); }, 10));
        game.StepSeconds(1.0);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_win_confetti.png"));
        // The win screen is taken twice, 1 s and 6 s after it opens: first with the confetti, then
        // without.
        game.StepSeconds(5.0);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_win.png"));
        game.Press("btnNext");
        game.StepSeconds(1.0);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_win_reward.png"));
        // Counted from the press on btnNext, the three pictures fall at 1.0, 3.0 and 4.6 s, so
        // changing one wait moves all the later ones.
        game.StepSeconds(2.0);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_transition.png"));
        game.StepSeconds(1.6);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_transition_open.png"));
    }
    {
        HudGame game(Options("hud_lose.json", 2));
        ASSERT_TRUE(game.built);
        game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
        ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 12));
        game.StepSeconds(0.5);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_lose.png"));
    }
    {
        HudGame game(Options("hud_boss.json", 5));
        ASSERT_TRUE(game.built);
        game.StepSeconds(1.2);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_boss_warning.png"));
        // Adds up to 3.2 s from the start, after the warning taken at 1.2 s.
        game.StepSeconds(2.0);
        EXPECT_TRUE(game.Screenshot(dir + "/hud_boss.png"));
    }
}

}  // namespace
}  // namespace reefbite::testing
