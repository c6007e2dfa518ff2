// The settings dialog: it pauses the game, its switches are saved at once and applied to the sound,
// and Esc or leaving the game during play opens it.
#include <gtest/gtest.h>

#include "HudGame.h"
#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "ui/PlayHud.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// Follows each switch through the button shown, the stored value and the sound itself. The dump is
// read straight after a press, with no frame between, so the press must do the saving.
TEST(Settings, SwitchesShowTheirOffButtonsOnAFreshInstallAndSaveEachChoiceAtOnce) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    EXPECT_TRUE(game.Shown("btnMusicOff"));
    EXPECT_FALSE(game.Shown("btnMusicOn"));
    EXPECT_TRUE(game.Shown("btnSoundOff"));
    EXPECT_FALSE(game.Shown("btnSoundOn"));

    MusicsManager& sound = *MusicsManager::instance;
    ASSERT_TRUE(game.Press("btnMusicOff"));
    EXPECT_EQ(game.Dump()["store"]["MUSIC"], 0);
    // Music is silenced by muting its source, while sound effects go by the soundOn level, so the
    // two are checked in different ways.
    EXPECT_TRUE(sound.Musics.at(0).IsMuted());
    EXPECT_TRUE(game.Shown("btnMusicOn"));
    ASSERT_TRUE(game.Press("btnSoundOff"));
    EXPECT_EQ(game.Dump()["store"]["SOUND"], 0);
    EXPECT_EQ(sound.soundOn, 0.0f);
    EXPECT_FALSE(game.Shown("btnSoundOff"));

    ASSERT_TRUE(game.Press("btnMusicOn"));
    EXPECT_EQ(game.Dump()["store"]["MUSIC"], 1);
    EXPECT_FALSE(sound.Musics.at(0).IsMuted());

    // Open again: the buttons follow what was saved.
    ASSERT_TRUE(game.Press("btnReturn"));
    game.Step();
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    // Music was switched back on and sound was left off, so the two rows must differ; a dialog
    // that merely went back to its defaults would fail on the second.
    EXPECT_TRUE(game.Shown("btnMusicOff"));
    EXPECT_TRUE(game.Shown("btnSoundOn"));
    // The dialog was opened twice by the player, with one ad request each time; comparing the
    // whole list also rules out requests from the switches.
    EXPECT_EQ(game.ads.interstitials, (std::vector<std::string>{"Setting", "Setting"}));
}

TEST(Settings, SteeringIsTapUntilThePlayerChoosesDragAndTheChoiceIsSavedAndShown) {
    HudGame game(Options("player_move.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    EXPECT_TRUE(game.Shown("btnSteerTap.chosen")) << "tap steering on a fresh install";
    // The way in use shows its chosen mark in place of the button, so it cannot be pressed again.
    EXPECT_FALSE(game.Shown("btnSteerTap"));
    EXPECT_TRUE(game.Shown("btnSteerDrag"));
    EXPECT_FALSE(game.Shown("btnSteerDrag.chosen"));
    // Tap is the default for a missing key. Showing the dialog must not write it; the key appears
    // with the first choice.
    EXPECT_FALSE(game.Dump()["store"].contains("STEERING"));
    EXPECT_EQ(PlayHud::FreeMoveHint(), "Tap where your fish should swim");

    ASSERT_TRUE(game.Press("btnSteerDrag"));
    EXPECT_EQ(game.Dump()["store"]["STEERING"], 1);
    EXPECT_TRUE(game.Shown("btnSteerDrag.chosen"));
    EXPECT_TRUE(game.Shown("btnSteerTap"));
    EXPECT_EQ(PlayHud::FreeMoveHint(), "Drag: your fish follows your finger");

    // Open again: the row shows what was saved.
    ASSERT_TRUE(game.Press("btnReturn"));
    game.Step();
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    EXPECT_TRUE(game.Shown("btnSteerDrag.chosen"));
    ASSERT_TRUE(game.Press("btnSteerTap"));
    EXPECT_EQ(game.Dump()["store"]["STEERING"], 0);
    EXPECT_TRUE(game.Shown("btnSteerTap.chosen"));
}

// A stored 7 is neither 0 nor 1, so it reads as tap in the game and in the dialog alike.
TEST(Settings, ASavedSteeringThatIsNeitherSteersByTapAndIsNamed) {
    std::vector<std::string> reports;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& line) { reports.push_back(line); });
    auto store = engine::KeyValueStore::OpenInMemory();
    store->SetInt("STEERING", 7);
    HudGame game(Options("player_move.json", 4), std::move(store));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1);
    EXPECT_EQ(DataGame::GetSteering(), Steering::Tap);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    EXPECT_TRUE(game.Shown("btnSteerTap.chosen"));
    // Removed before the count, because the sink writes into the local list by reference.
    engine::Debug::SetSink(nullptr);
    int named = 0;
    for (const std::string& r : reports)
        if (r.find("STEERING is 7, not 0 (tap) or 1 (drag)") != std::string::npos) ++named;
    EXPECT_EQ(named, 1) << "said once, not every step";
}

// Frames still run at a time scale of 0, which is how the return button can work and the scale can
// come back to 1.
TEST(Settings, OpenPausesTheGameAndClosingResumesIt) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogSetting"]);
    EXPECT_EQ(d["timeScale"], 0.0);
    ASSERT_TRUE(game.Press("btnReturn"));
    game.Step();
    d = game.Dump();
    EXPECT_FALSE(d["screens"]["dialogSetting"]);
    EXPECT_EQ(d["timeScale"], 1.0);
}

TEST(Settings, EscapeOpensAndClosesTheSettingsDuringPlay) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(2);
    // Escape is tested as a key of the running game, so play must have begun.
    ASSERT_TRUE(game.gm().isPlay());
    // Down and up each get a frame of their own. Without the release, the second call would find
    // the key still held and make no new press.
    auto escape = [&] {
        engine::Input::FeedKey(engine::Key::Escape, true);
        game.Step();
        engine::Input::FeedKey(engine::Key::Escape, false);
        game.Step();
    };
    escape();
    EXPECT_TRUE(game.Dump()["screens"]["dialogSetting"]);
    EXPECT_EQ(game.Dump()["timeScale"], 0.0);
    escape();
    EXPECT_FALSE(game.Dump()["screens"]["dialogSetting"]);
    EXPECT_EQ(game.Dump()["timeScale"], 1.0);
}

TEST(Settings, LosingTheForegroundDuringPlayPausesBehindTheSettings) {
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(2);
    // Leaves the game and returns with no frame in between; the pause must be remembered until the
    // next step, which shows the dialog.
    game.engine->SetPaused(true);
    game.engine->SetPaused(false);
    game.Step();
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogSetting"]);
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_TRUE(game.ads.interstitials.empty()) << "a pause the player did not ask for shows no ad";
    // Thirty more frames catch an ad that would come late, after the dialog has settled.
    game.Step(30);
    EXPECT_TRUE(game.ads.interstitials.empty());

    // On a result screen nothing opens.
    ASSERT_TRUE(game.Press("btnReturn"));
    // The settings are closed first, so the check below cannot be confused by the dialog from the
    // first pause.
    game.ui().OpenWinGame(true);
    game.engine->SetPaused(true);
    game.engine->SetPaused(false);
    game.Step();
    EXPECT_FALSE(game.Dump()["screens"]["dialogSetting"]);
}

}  // namespace
}  // namespace reefbite::testing
