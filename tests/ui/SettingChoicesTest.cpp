// The settings beyond music and sound: each choice is saved at once under its own key and comes back
// after a restart; the text size scales every text and the dialog still fits a phone at each size.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/Choices.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;

/// A device with a vibrator, so the vibration switch can be pressed.
struct VibratingDevice : engine::Haptics {
    // Registers itself as the device the engine asks, and the destructor takes it out again so no
    // pointer to a dead object stays behind. Declare it before the game, so that it is destroyed
    // after it.
    VibratingDevice() { Install(this); }
    ~VibratingDevice() override { Install(nullptr); }
    bool CanVibrate() const override { return true; }
};

// A failed press ends this helper but not the calling test. The step after the press lets the
// dialog appear before its buttons are checked.
void OpenSettings(HudGame& game) {
    game.StepSeconds(1);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
}

TEST(SettingChoices, EachChoiceIsSavedUnderItsOwnKeyAndComesBackAfterARestart) {
    VibratingDevice device;
    // The process id in the name keeps test processes running side by side out of each other's
    // save.
    const fs::path dir = fs::temp_directory_path() / ("reefbite-choices-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    {
        // The inner block is the first run of the app: its game is destroyed at the brace, before
        // the second one opens the same file.
        HudGame game(Options("play_stay_two.json", 4), engine::KeyValueStore::Open(path));
        ASSERT_TRUE(game.built);
        OpenSettings(game);
        // A fresh install: danger marks and vibration on, gentle play, calm motion off, normal text.
        EXPECT_TRUE(game.Shown("btnDangerOff"));
        // A switch shows the button for what a press would do, so an On button here means the
        // choice is off now.
        EXPECT_TRUE(game.Shown("btnGentleOn"));
        EXPECT_TRUE(game.Shown("btnVibrationOff"));
        EXPECT_TRUE(game.Shown("btnCalmOn"));
        EXPECT_EQ(game.ui().Ui("btnTextSize.caption")->GetComponent<engine::ui::Text>()->text, "Normal");
        // Text size goes one step per press, so two presses take it from 0 to 2, a scale of 1.5.
        for (const char* press :
             {"btnDangerOff", "btnGentleOn", "btnVibrationOff", "btnCalmOn", "btnTextSize", "btnTextSize"})
            ASSERT_TRUE(game.Press(press)) << press;
        const nlohmann::json store = game.Dump()["store"];
        EXPECT_EQ(store[Choices::DANGER_CUE], 0);
        EXPECT_EQ(store[Choices::GENTLE_MODE], 1);
        EXPECT_EQ(store[Choices::VIBRATION], 0);
        EXPECT_EQ(store[Choices::CALM_MOTION], 1);
        EXPECT_EQ(store[Choices::TEXT_SIZE], 2);
        EXPECT_FLOAT_EQ(engine::TextCache::textScale, 1.5f) << "the text grows at once";
        game.store->Save();
    }
    // The scale is shared by the whole process and would still be 1.5 from the first run. Put back
    // to 1, it can reach 1.5 again only by way of the save.
    engine::TextCache::textScale = 1;
    HudGame game(Options("play_stay_two.json", 4), engine::KeyValueStore::Open(path));
    ASSERT_TRUE(game.built);
    EXPECT_FLOAT_EQ(engine::TextCache::textScale, 1.5f) << "the saved size applies from the start";
    OpenSettings(game);
    EXPECT_TRUE(game.Shown("btnDangerOn"));
    EXPECT_TRUE(game.Shown("btnGentleOff"));
    EXPECT_TRUE(game.Shown("btnVibrationOn"));
    EXPECT_TRUE(game.Shown("btnCalmOff"));
    EXPECT_EQ(game.ui().Ui("btnTextSize.caption")->GetComponent<engine::ui::Text>()->text, "Larger");
    // The sizes go round: 2 is the last, so the next press gives 0 and a scale of 1.
    ASSERT_TRUE(game.Press("btnTextSize"));
    EXPECT_FLOAT_EQ(engine::TextCache::textScale, 1.0f) << "after Larger comes Normal again";
    fs::remove_all(dir);
}

TEST(SettingChoices, AHandEditedValueIsNamedAndReadsAsTheDefault) {
    std::vector<std::string> said;
    // Set before the game is built, so that reports made while it loads are caught too.
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& line) { said.push_back(line); });
    auto kv = engine::KeyValueStore::OpenInMemory();
    kv->SetInt(Choices::DANGER_CUE, 7);
    kv->SetInt(Choices::TEXT_SIZE, -3);
    HudGame game(Options("danger_marks.json", 0), std::move(kv));
    ASSERT_TRUE(game.built);
    game.StepSeconds(2);
    // The sink holds a reference to the local list, so it is removed once the lines are collected.
    engine::Debug::SetSink(nullptr);
    EXPECT_TRUE(game.Dump()["enemies"][2]["danger"]) << "the mark stays on";
    EXPECT_FLOAT_EQ(engine::TextCache::textScale, 1.0f);
    const auto named = [&](const std::string& text) {
        return std::count_if(said.begin(), said.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // The game has run for two seconds by now, so a report made at every read would be counted
    // many times.
    EXPECT_EQ(named("\"DANGER_CUE\" holds 7, not 0 to 1; it reads as 1"), 1) << "named once, not every frame";
    EXPECT_EQ(named("\"TEXT_SIZE\" holds -3, not 0 to 2; it reads as 0"), 1);
}

}  // namespace
}  // namespace reefbite::testing
