// The in-play display: bars and counters as the player reads them, the hunger drain, the death
// sequence, the pearl count-up and the custom text banner.
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/IconSheet.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemy.h"
#include "game/items/PoolingPearls.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// Runs a table of HUD calls on one game and probes the element right after each call, with no
// frame stepped in between, so a setter that waited for the next update would fail. The probes
// read the scene objects themselves rather than values kept by the CanvasManager.
TEST(Hud, WhatTheHudSetsShowsOnItsElementAtOnceWithoutAFrame) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    CanvasManager& ui = game.ui();
    // A missing element or label gives a text that no case expects, so the case fails with its
    // name instead of crashing on a null pointer.
    auto label = [&](const char* name) {
        const engine::GameObject* g = ui.Ui(name);
        const auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string("(no label)");
    };
    auto button = [&](const char* name) { return engine::ui::Button::Find(name); };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    };
    // The rows share one game and run from top to bottom, so their order matters: a row that hides
    // something proves it only if the element was showing. The hunger bar, for one, is opened
    // before the row that hides it, and the lose screen comes last because it changes the whole
    // display.
    const Case cases[] = {
        {"no connection", [&] { ui.OpenNoInternet(true); }, [&] { return game.Shown("dialogNoInternet"); }},
        {"no connection closed", [&] { ui.OpenNoInternet(false); },
         [&] { return !game.Shown("dialogNoInternet"); }},
        {"ad loading", [&] { ui.EnableLoadingAds(true); }, [&] { return game.Shown("loadingAds"); }},
        {"level label", [&] { ui.SetLevel(7); }, [&] { return label("txtLevel") == "Level 7"; }},
        {"fish counter", [&] { ui.SetLevelStats1(5, 2); },
         [&] { return label("textCurrentEnemies") == "<sprite=0> 2/5"; }},
        {"pearls", [&] { ui.SetTextPearl(2000); }, [&] { return label("textPearl") == "2K"; }},
        {"home button off", [&] { ui.SetButtonEnabled(PlayButton::Home, false); },
         [&] { return button("btnHome") && !button("btnHome")->interactable; }},
        {"replay button hidden", [&] { ui.SetButtonShown(PlayButton::Replay, false); },
         [&] { return !game.Shown("btnReplay"); }},
        {"play buttons hidden", [&] { ui.ShowPlayButtons(false); },
         [&] { return !game.Shown("groupButtons"); }},
        {"hunger bar", [&] { ui.OpenHunger(true); }, [&] { return game.Shown("hungerBar"); }},
        {"hunger bar value", [&] { ui.SetHunger(0.25f); },
         [&] {
             const auto* bar = ui.Ui("hungerBar")->GetComponent<engine::ui::Slider>();
             // 0.25 is exact in binary floating point, so a plain comparison is enough.
             return bar && bar->normalizedValue() == 0.25f;
         }},
        {"hunger bar hidden while eaten", [&] { ui.ShowHungerBar(false); },
         [&] { return !game.Shown("hungerBar"); }},
        {"main home", [&] { ui.ShowMainHome(true); }, [&] { return game.Shown("mainHome"); }},
        {"lose screen", [&] { ui.OpenLoseGame(true); },
         [&] { return game.Shown("dialogLose") && game.Shown("btnReplayLose"); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(c.shown()) << c.what;
    }
}

TEST(Hud, EachGoalCounterDrawsItsOwnGoalsIconInline) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    // Looks up icon 0 in the sheet that the label's own style names. The same sprite tag can
    // therefore draw a fish in one counter and a pearl in another, depending on the sheet.
    auto iconOf = [&](const char* name) -> const engine::Mesh* {
        const engine::GameObject* g = game.ui().Ui(name);
        const auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr;
        return t ? engine::IconSheet::Find(t->style.iconSheet, 0) : nullptr;
    };
    const engine::Mesh* pearl = engine::IconSheet::Find(engine::IconSheet::kDefault, 0);
    ASSERT_NE(pearl, nullptr);
    // Checked first, since a null icon would also differ from the pearl and let the next line
    // pass.
    ASSERT_NE(iconOf("textCurrentEnemies"), nullptr);
    EXPECT_NE(iconOf("textCurrentEnemies"), pearl) << "the \"eat N fish\" counter shows a fish, not a pearl";
    EXPECT_EQ(iconOf("textCurrentPearl"), pearl);
}

TEST(Hud, LevelProgressShowsThePercentRoundedHalfToEvenAndMaxAtTheLastStep) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    struct Case {
        float point;
        int from, to;
        float bar;
        const char* percent;
        const char* step;
    };
    // The largest int as the upper bound marks the last step, which has no next step to count
    // towards.
    constexpr int LAST = std::numeric_limits<int>::max();
    // The bar is (point - from) / (to - from), held at 1: 15 in 10..50 gives 5 / 40 = 0.125, and
    // 70 gives 60 / 40 = 1.5, shown as 1. On the last step the points do not matter, so even 0,
    // below the step's start, shows a full bar and no step label.
    const Case cases[] = {
        {15, 10, 50, 0.125f, "12%", "Level 2"},  // 12.5 rounds down to the even 12
        {25, 10, 50, 0.375f, "38%", "Level 2"},  // 37.5 rounds up to the even 38
        {10, 10, 50, 0.0f, "0%", "Level 2"},
        {70, 10, 50, 1.0f, "100%", "Level 2"},  // past the step: a full bar
        {12345, 5000, LAST, 1.0f, "MAX", ""},   // last step
        {0, 5000, LAST, 1.0f, "MAX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point) + " in " + std::to_string(c.from) + ".." + std::to_string(c.to));
        game.ui().SetLevelProgress(c.point, c.from, c.to, 2);
        game.ui().OpenLevelBar(true);
        game.Step();
        EXPECT_FLOAT_EQ(game.ui().levelBarValue(), c.bar);
        EXPECT_EQ(game.ui().Ui("levelSkinProgress")->GetComponent<engine::ui::Text>()->text, c.percent);
        EXPECT_EQ(game.ui().Ui("curLevelSkin")->GetComponent<engine::ui::Text>()->text, c.step);
        // The slider itself is read as well as levelBarValue, so the value is known to have
        // reached the widget that draws it.
        EXPECT_FLOAT_EQ(game.ui().Ui("levelBar")->GetComponent<engine::ui::Slider>()->value(), c.bar);
    }
}

TEST(Hud, AnimAddPearlFliesAPearlCountThatGrowsInStepsWithTheGain) {
    struct Case {
        int gain, pearls;
    };
    // The pairs sit on both sides of each threshold: 4 and 5, 9 and 10, 19 and 20, 49 and 50. A
    // gain of 0 still flies one pearl, and from 50 upwards the count stays at 20.
    const Case cases[] = {{0, 1},   {4, 1},   {5, 5},   {9, 5},   {10, 10},
                          {19, 10}, {20, 15}, {49, 15}, {50, 20}, {500, 20}};
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    engine::GameObject* pool = game.ui().Ui("flyingPearls");
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(PoolingPearls::instance, nullptr);
    EXPECT_EQ(PoolingPearls::instance->gameObject(), pool) << "the HUD flies the scene's pearl pool";
    auto flying = [&] {
        int n = 0;
        // Counts the active children of the pool and compares that with the pool's own count, so a
        // pearl returned without being hidden, or hidden without being returned, is noticed.
        for (int i = 0; i < pool->childCount(); ++i) n += pool->GetChild(i)->activeSelf() ? 1 : 0;
        EXPECT_EQ(n, PoolingPearls::instance->GetActiveObjects());
        return n;
    };
    for (const Case& c : cases) {
        game.ui().AnimAddPearl(c.gain, 1.5f);
        // One leaves every 0.04 s (three frames), so the twentieth is out at 0.95 s; the first lands
        // after 0.5 + 0.02 + 0.5 s.
        game.StepSeconds(0.98);
        EXPECT_EQ(flying(), c.pearls) << c.gain;
        // This brings the time to 2.18 s. The twentieth pearl leaves at 0.95 s and needs 1.02 s to
        // land plus a short pop, so it is gone at about 2 s. The pool must be empty here, because
        // the next case counts in the same game.
        game.StepSeconds(1.2);
        EXPECT_EQ(flying(), 0) << "every pearl lands and goes: " << c.gain;
    }
}

TEST(Hud, FlyingPearlsLandOnThePanelIconInsideTheSafeArea) {
    CommandLine o = Options("play_stay_two.json", 4);
    o.safeTop = 120;  // a notch pushes the panel down; the pearls must follow it
    HudGame game(o);
    ASSERT_TRUE(game.built);
    // Set after the game is built and before the frame that lays the panel out, so the bottom
    // inset is part of the layout the pearl flies to.
    engine::Screen::Current().overlayInsets.bottom = 75;
    game.Step();
    game.ui().AnimAddPearl(1, 1.5f);
    // Out at once, 0.5 s to its scatter point, 0.02 s pause, 0.5 s to the icon, then a 0.03 s pop.
    game.Step(62);
    engine::GameObject* pearl = PoolingPearls::instance->gameObject()->GetChild(0);
    ASSERT_TRUE(pearl->activeSelf());
    const engine::Vec3 icon = game.ui().Ui("targetPearl")->transform().position();
    EXPECT_NEAR(pearl->transform().position().x, icon.x, 1.0f);
    EXPECT_NEAR(pearl->transform().position().y, icon.y, 1.0f);
    // The insets belong to the shared current screen and not to this game, so they are cleared for
    // the tests that follow.
    engine::Screen::Current().overlayInsets = {};
    engine::Screen::Current().safeInsets = {};
}

TEST(Hud, PearlGainSavesAtOnceAndCountsUpWhileASpendingShowsAtOnce) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    DataGame& data = *DataGame::instance;
    data.SetCurrentPearl(100);
    // SetPearl takes the new balance, not the gain: from 100 this is a gain of 30.
    game.ui().SetPearl(130);
    game.StepSeconds(0.6);
    // The label still shows plain digits at these sizes, so it can be read as a number; from the
    // thousands on it would hold a short form such as 2K.
    const int midway = std::stoi(game.ui().textPearl());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 130);
    EXPECT_EQ(data.GetCurrentPearl(), 130) << "saved at once: closing the game mid-count loses nothing";
    EXPECT_TRUE(game.Shown("pearl"));
    game.StepSeconds(1.0);
    EXPECT_EQ(game.Dump()["store"]["PEARL"], 130);
    EXPECT_EQ(game.ui().textPearl(), "130");
    // Only the 30 gained through the HUD count as earned; the 100 put straight into the data does
    // not.
    EXPECT_EQ(data.GetTotalEarned(), 30);
    game.StepSeconds(1.2);
    EXPECT_FALSE(game.Shown("pearl")) << "the counter goes a second after the count-up";

    // The same balance again: a count-up of nothing, one pearl flies, the balance stays.
    game.ui().SetPearl(130);
    // A pearl needs about a second to land, so after 0.3 s the single one is still in the air.
    game.StepSeconds(0.3);
    EXPECT_EQ(game.ui().flyingPearls(), 1);
    game.StepSeconds(1.5);
    EXPECT_EQ(data.GetCurrentPearl(), 130);

    // A lower balance is a spending: the label and the data change within the call, no frame is
    // needed, and the 130 - 90 = 40 goes to the total spent.
    game.ui().SetPearl(90);
    EXPECT_EQ(game.ui().textPearl(), "90");
    EXPECT_EQ(data.GetCurrentPearl(), 90);
    EXPECT_EQ(data.GetTotalSpent(), 40);
}

TEST(Hud, ChangesDuringAPearlCountUpAreNeverUndone) {
    struct Case {
        const char* what;
        int change;  // added to the saved balance half-way through the count-up from 100 to 130
        int balance;
    };
    // The gain to 130 is already saved when the change comes, so the expected balances start from
    // there: 130 - 20 = 110 and 130 + 20 = 150.
    for (const Case& c : {Case{"a purchase", -20, 110}, Case{"a second gain", 20, 150}}) {
        SCOPED_TRACE(c.what);
        HudGame game(Options("play_stay_two.json", 4));
        ASSERT_TRUE(game.built);
        game.Step();
        DataGame& data = *DataGame::instance;
        data.SetCurrentPearl(100);
        game.ui().SetPearl(130);
        game.StepSeconds(0.6);
        game.ui().SetPearl(data.GetCurrentPearl() + c.change);
        // 150 frames are 2.5 s, longer than the first count-up had left. The label is read after
        // every frame, since a leftover tick of that count could show a number above 110 for a
        // moment and then correct itself.
        for (int i = 0; i < 150; ++i) {
            game.Step();
            ASSERT_LE(std::stoi(game.ui().textPearl()), c.balance)
                << "the counter never shows pearls not there";
        }
        // The label, the data and the store are each checked, because the end of the first
        // count-up could still write its 130 over any of them.
        EXPECT_EQ(data.GetCurrentPearl(), c.balance);
        EXPECT_EQ(game.ui().textPearl(), std::to_string(c.balance));
        EXPECT_EQ(game.Dump()["store"]["PEARL"], c.balance);
    }
}

TEST(Hud, LargePearlBalancesShowInShortForm) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.Step();
    DataGame::instance->SetCurrentPearl(1'000);
    game.ui().SetPearl(1'500'000);
    // Time for the count-up of the gain to finish; the spending below needs none and shows its
    // short form at once.
    game.StepSeconds(3);
    EXPECT_EQ(game.ui().textPearl(), "1.5M");
    game.ui().SetPearl(2'000);
    EXPECT_EQ(game.ui().textPearl(), "2K");
}

TEST(Hud, TheSurvivalFishSteersByTheStickUnderTheFingerAndCarriesItsMark) {
    CommandLine o = Options("play_move_zone.json", 4);
    o.mode = "survival";
    HudGame game(o);
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    game.Step(2);
    engine::GameObject* stick = game.ui().Ui("joystick.ring");
    ASSERT_NE(stick, nullptr);
    engine::GameObject* mark = game.gm().player->gameObject()->Find("PlayerMarker");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeInHierarchy()) << "the player's fish is told from the crowd";

    const engine::Vec3 start = game.gm().player->transform().position();
    // The finger goes down at one spot and is then dragged 100 pixels to the left at the same
    // height, so the fish should move in x and hold its y.
    engine::Input::FeedPress({270, 400});
    game.Step();
    EXPECT_TRUE(stick->activeInHierarchy()) << "the stick appears under the finger";
    engine::Input::FeedMove({170, 400});  // to the left (the fish starts at the right of the middle)
    game.StepSeconds(1);
    const engine::Vec3 moved = game.gm().player->transform().position();
    EXPECT_LT(moved.x, start.x - 1);
    EXPECT_NEAR(moved.y, start.y, 0.2f);
    engine::Input::FeedRelease();
    game.StepSeconds(0.5);
    EXPECT_FALSE(stick->activeInHierarchy());
    EXPECT_FALSE(game.gm().player->isMove) << "let go, the fish stops";
    // Taken half a second after the release and compared exactly with the position another half
    // second later, so even a slow drift would fail.
    const engine::Vec3 stopped = game.gm().player->transform().position();
    game.StepSeconds(0.5);
    EXPECT_EQ(game.gm().player->transform().position(), stopped);

    // A finger on the settings button opens them and steers nothing.
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    // The same spot that brought up the stick earlier in this test, so the open settings are what
    // keeps it hidden now.
    engine::Input::FeedPress({270, 400});
    game.Step();
    EXPECT_FALSE(stick->activeInHierarchy());
    // The input state is shared and outlives this game, so the finger is lifted before the test
    // ends.
    engine::Input::FeedRelease();
    game.Step();
}

TEST(Hud, NormalModeFishCarryNoMark) {
    HudGame game(Options("play_move_zone.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.5);
    engine::GameObject* mark = game.gm().player->gameObject()->Find("PlayerMarker");
    // The marker object exists on this fish too and is only inactive, so the test must find it
    // before asking whether it shows.
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeInHierarchy());
}

/// A hungry level whose drain has started.
void StartHunger(HudGame& game) {
    ASSERT_TRUE(game.built) << game.session.error();
    // A bar below 0.99 has already lost some of its fill, which shows that the drain is running
    // and not merely that the bar is open.
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().hungerValue() < 0.99f; }, 6));
    ASSERT_TRUE(game.Shown("hungerBar"));
}

TEST(Hunger, TheBarStandsStillWhileTheSettingsPauseTheGame) {
    HudGame game(Options("hud_carnage.json", 3));
    StartHunger(game);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    // Read one frame after the press, when the pause has taken hold, so that frame's own drain is
    // not counted against it.
    const float paused = game.ui().hungerValue();
    // Two seconds are 120 frames, more than half of the 200 a full bar lasts, so a drain that
    // ignored the pause could not be missed.
    game.StepSeconds(2);
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogSetting"]);
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_FLOAT_EQ(game.ui().hungerValue(), paused);
    ASSERT_TRUE(game.Press("btnReturn"));
    game.StepSeconds(0.5);
    EXPECT_LT(game.ui().hungerValue(), paused);
    EXPECT_EQ(game.Dump()["timeScale"], 1.0);
}

TEST(Hunger, AnEmptyBarStartsOneDeathSequenceThatEndsOnTheLoseScreen) {
    HudGame game(Options("hud_carnage.json", 3));
    StartHunger(game);
    // A full bar lasts 4 s of physics steps, one step per frame: 200 frames.
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().deathSequences() > 0; }, 4));
    // The bar and the play buttons go as soon as the sequence starts, before the lose screen
    // opens.
    EXPECT_FALSE(game.Shown("hungerBar"));
    EXPECT_FALSE(game.Shown("groupButtons"));
    game.ui().AnimHungerDead();  // eaten while starving: still one death
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 3));
    // Still one after the extra AnimHungerDead call above: a call during a running sequence starts
    // no second one.
    EXPECT_EQ(game.ui().deathSequences(), 1);
    EXPECT_TRUE(game.Dump()["screens"]["dialogLose"]);
}

TEST(Hunger, TheBarRunningOutAfterAWinKillsNobody) {
    HudGame game(Options("hud_carnage.json", 3));
    StartHunger(game);
    // The win comes first because it ends the play state; the bar is then opened again and given
    // half a second to run out, and the two seconds that follow leave ample time for a death to
    // show.
    game.ui().OpenWinGame(true);
    game.ui().OpenHunger(true);  // a bar still visible and draining when the play state has ended
    game.ui().DecreaseHunger(0.5f);
    game.StepSeconds(2);
    EXPECT_EQ(game.ui().deathSequences(), 0);
    EXPECT_FALSE(game.ui().dialogLose());
}

TEST(Hunger, DecreaseHungerWhileTheBarIsHiddenStartsNoDrain) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(2);
    ASSERT_FALSE(game.Shown("hungerBar"));
    // 0.8 is neither full nor empty, so both a drain and a refill by DecreaseHunger would change
    // it. Two seconds would be enough for the one-second drain asked for to empty the bar.
    game.ui().SetHunger(0.8f);
    game.ui().DecreaseHunger(1);
    game.StepSeconds(2);
    EXPECT_FLOAT_EQ(game.ui().hungerValue(), 0.8f);
    EXPECT_EQ(game.ui().deathSequences(), 0);
}

TEST(Hud, LowHungerFlashesTheScreenAgainAndAgain) {
    HudGame game(Options("hud_carnage.json", 3));
    StartHunger(game);
    // Flashes may have been counted before this point, so only the difference is checked.
    const int before = game.ui().flashScreens();
    game.ui().SetHunger(0.4f);
    game.ui().DecreaseHunger(1000);  // a full bar again, draining slowly
    // DecreaseHunger fills the bar, so the low value has to be set again after it. Over 1000 s the
    // bar loses only about 0.0016 in the 1.6 s below: it stays low without running out, and the
    // flashes at half-second steps add up to at least three.
    game.ui().SetHunger(0.4f);
    game.StepSeconds(1.6);
    EXPECT_GE(game.ui().flashScreens() - before, 3) << "one flash every half second";
}

TEST(Hud, ASecondCustomBannerDuringTheCycleIsIgnored) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.5);
    game.ui().SetCustomText(true, "Eat them all!");
    // One banner cycle takes 1 + 5 + 1 = 7 s, so after 8 s the label is free for the banner this
    // test starts.
    game.StepSeconds(8);  // the banner of the level start is over
    game.ui().SetCustomLevel(true);
    // Half a second into the one-second growth, the banner is visibly larger than 0 and not yet at
    // full size, which is when a restart would be plain to see.
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.Shown("dialogCustomLevel"));
    // A restart would put the growing banner back into the level label at scale 0.
    const engine::Transform& banner = game.ui().Ui("dialogCustomLevel")->transform();
    const float growing = banner.localScale().x;
    ASSERT_GT(growing, 0.2f);
    game.ui().SetCustomLevel(true);
    // A single frame: a banner restarted from scale 0 would still be far below the size noted
    // above.
    game.Step();
    EXPECT_GE(banner.localScale().x, growing) << "the running banner goes on growing";
    // Grown in 1 s, shown 5 s, shrunk in 1 s: then a new one can start.
    game.StepSeconds(5.0);
    EXPECT_TRUE(game.Shown("dialogCustomLevel"));
    // The cycle is now about 7.2 s old, just past its 7 s; at the check before, about 5.5 s, it
    // was still in its shown phase.
    game.StepSeconds(1.7);
    EXPECT_FALSE(game.Shown("dialogCustomLevel"));
    // The counterpart of the ignored call: with the cycle over, the same call starts a banner
    // again.
    game.ui().SetCustomLevel(true);
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.Shown("dialogCustomLevel"));
}

TEST(Hud, BossMarkerStandsOnTheViewEdgeTowardsAnOffScreenBossAndGoesWhenItComesIntoView) {
    HudGame game(Options("hud_boss.json", 5));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown("bossMarker"); }, 3));
    game.Step();
    const engine::ui::Canvas* canvas = game.ui().Ui("Canvas")->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Vec2 at =
        game.ui().Ui("bossMarker")->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    // The marker is held 80 canvas units in from the right edge, and the two checks below keep its
    // height between the lowest 30 percent of the canvas and the top 330 units.
    EXPECT_NEAR(at.x, canvas->size().x - 80, 1) << "on the right edge, where the boss is";
    EXPECT_GT(at.y, canvas->size().y * 0.3f);
    EXPECT_LT(at.y, canvas->size().y - 330);

    Enemy* boss = game.gm().levelManage->boss;
    ASSERT_NE(boss, nullptr);
    const engine::Vec3 view = engine::Camera::main()->transform().position();
    engine::DOKill(boss->transform());  // stop its patrol where we put it
    // One unit off the camera's centre in each direction is well inside the view, so the marker
    // has nothing left to point to.
    boss->transform().SetPosition({view.x + 1, view.y + 1, 0});
    game.Step(2);
    EXPECT_FALSE(game.Shown("bossMarker"));
}

TEST(Hud, BossMarkerBelowTheViewStaysAboveTheGestureBarAndTheBanner) {
    CommandLine options = Options("hud_boss.json", 5);
    options.safeBottom = 200;  // a tall gesture bar, in pixels
    HudGame game(options);
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown("bossMarker"); }, 3));
    Enemy* boss = game.gm().levelManage->boss;
    ASSERT_NE(boss, nullptr);
    const engine::Vec3 view = engine::Camera::main()->transform().position();
    // The patrol tween would otherwise go on writing the boss's position over the one set next.
    engine::DOKill(boss->transform());
    boss->transform().SetPosition({view.x, view.y - 1000, 0});  // far below the view
    game.Step(2);
    ASSERT_TRUE(game.Shown("bossMarker"));
    const engine::ui::Canvas* canvas = game.ui().Ui("Canvas")->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float scale = canvas->scaleFactor();
    // The insets are in pixels and the marker's position is in canvas units, so they are divided
    // by the canvas scale: at a scale of 0.5, 200 pixels would cover 400 units.
    const float covered =
        (engine::Screen::Current().safeInsets.bottom + engine::Screen::Current().overlayInsets.bottom) /
        scale;
    const engine::Vec2 at =
        game.ui().Ui("bossMarker")->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    // 60 is taken as half the marker's height, so its lower edge and not its middle must clear the
    // covered strip.
    EXPECT_GE(at.y - 60, covered) << "the marker's lower half is clear of what covers the bottom edge";
}

}  // namespace
}  // namespace reefbite::testing

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/enemies/ChatBubble.h"

namespace reefbite::testing {
namespace {

TEST(ChatBubbles, AChattingFishShowsItsBubbleWithItsEmojiDrawnAndAQuietOneShowsNone) {
    HudGame game(Options("chat_fish.json", 4));
    ASSERT_TRUE(game.built) << game.session.error();
    game.StepSeconds(1);
    ChatBubble* chatty = nullptr;
    ChatBubble* quiet = nullptr;
    // Inactive fish are searched too. The conditional picks which of the two pointers to assign,
    // so the level needs at least one fish of each kind, and the check after the loop makes sure
    // that both were found.
    for (Enemy* e : game.gm().level->GetComponentsInChildren<Enemy>(true))
        (e->isChat ? chatty : quiet) = e->chatBubble;
    ASSERT_TRUE(chatty && quiet);
    EXPECT_TRUE(chatty->IsShown());
    EXPECT_FALSE(quiet->IsShown());
    // The field's type does not say what draws the bubble, so the cast gives null for anything but
    // a sprite, and an empty mesh would mean a sprite with nothing to draw.
    const auto* picture = dynamic_cast<const engine::SpriteRenderer*>(chatty->chatBubble);
    ASSERT_NE(picture, nullptr) << "the bubble has a picture";
    EXPECT_FALSE(picture->mesh().empty());
    auto* emoji = dynamic_cast<engine::TextLabel*>(chatty->textChat);
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->text, "<sprite=3>");
    // The right tag in the text does not prove that anything is drawn: the icon list of the
    // label's mesh is filled only if the tag led to an icon.
    EXPECT_FALSE(emoji->mesh().icons.empty()) << "the emoji is drawn, not an empty label";
}

}  // namespace
}  // namespace reefbite::testing
