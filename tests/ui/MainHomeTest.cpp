// The main home: the game opens on it without --level, play builds the saved level behind the wave
// cover, the home button brings it back, and its level number, mode switch and map chooser.
#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/DataGame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "game/play/LevelManager.h"
#include "services/ads/Ads.h"
#include "ui/BackgroundAnim.h"
#include "ui/MainHome.h"
#include "ui/MapManager.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

/// A game opened on the main home, with its ads going to the stand-in.
class HomeGame : public HudGame {
public:
    explicit HomeGame(const CommandLine& options) : HudGame(options) { Ads::Use(&ads); }
    ~HomeGame() { Ads::Use(nullptr); }
};

// Without a level number the game opens on the home. With one, as the 4 in the home button test,
// it goes to play without showing the home.
CommandLine HomeOptions() {
    return Options("play_stay_two.json", std::nullopt);
}

TEST(MainHome, OpensWithoutALevelAndPlayBuildsTheSavedLevelBehindTheWave) {
    HomeGame game(HomeOptions());
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.5);
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["mainHome"]);
    EXPECT_EQ(d["level"]["objectName"], "") << "no level is built while the home shows";
    EXPECT_FALSE(DataGame::IS_PRESS_PLAY);

    // The press falls inside the second stepped next, so the checks after that step see play
    // already pressed while the wave has not yet switched the screens.
    game.Script(R"({"events": [{"t": 0.6, "button": "btnPlay"}]})");
    game.StepSeconds(1);
    EXPECT_TRUE(game.Dump()["screens"]["mainHome"]) << "the wave still covers the switch";
    EXPECT_TRUE(DataGame::IS_PRESS_PLAY);
    game.StepSeconds(2.5);
    d = game.Dump();
    EXPECT_FALSE(d["screens"]["mainHome"]);
    EXPECT_NE(d["level"]["objectName"], "");
    EXPECT_TRUE(d["level"]["isPlay"]);
    // Must stop the test on null: reading a bool out of a null player in the next line would
    // throw.
    ASSERT_NE(d["player"], nullptr);
    EXPECT_TRUE(d["player"]["active"]);
}

TEST(MainHome, HomeButtonDuringPlayOpensTheHomeWithAnInterstitialAndStopsTheLevel) {
    HomeGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    ASSERT_FALSE(game.Dump()["screens"]["mainHome"]);
    ASSERT_TRUE(game.Press("btnHome"));
    game.StepSeconds(3.5);
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["mainHome"]);
    // Play being on does not mean that a level runs: here it is on while the level's object is
    // inactive. Tests that wait for play after a trip through the home must therefore check the
    // home screen too.
    EXPECT_TRUE(d["level"]["isPlay"]) << "the wave gives play back when it has slid away";
    EXPECT_FALSE(game.gm().level->activeSelf()) << "the level left behind the home is stopped";
    EXPECT_NE(std::find(game.ads.interstitials.begin(), game.ads.interstitials.end(), "Home"),
              game.ads.interstitials.end());
    EXPECT_EQ(MainHome::instance->textMainHomeLevel->text, "4");

    // Play again rebuilds the level.
    ASSERT_TRUE(game.Press("btnPlay"));
    game.StepSeconds(3.5);
    EXPECT_FALSE(game.Dump()["screens"]["mainHome"]);
    EXPECT_TRUE(game.gm().level->activeInHierarchy());
}

// The background fish: each swims its own way, starts again from the far side once past the swim
// range, and carries on after the home has been closed and opened again.
TEST(MainHome, BackgroundFishSwimTheirWayWrapAroundAndCarryOnAfterTheHomeReopens) {
    HomeGame game(Options("play_stay_two.json", std::nullopt));
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.3);
    // Called for its side effect, with the hits dropped. The swim range is taken from the
    // background's width, so the layout has to exist before the next step places the fish.
    engine::ui::EventSystem::RaycastAll({0, 0});  // lays the canvas out, as every drawn frame does
    game.Step();                                  // the fish go to their starting ends
    ASSERT_TRUE(MainHome::instance && MainHome::instance->mainHome);
    auto* anim = MainHome::instance->mainHome->GetComponentInChildren<BackgroundAnim>();
    ASSERT_TRUE(anim);
    ASSERT_FALSE(anim->fishes.empty());
    // The fish swim between -end and +end. A background 1000 wide gives an end of 1050, so a full
    // crossing is 2100.
    const float end = 1.05f * anim->BackgroundWidth();
    ASSERT_GT(end, 0);
    // Positions come in the order of the fish list, so index i is the same fish in each sample.
    auto xs = [&] {
        std::vector<float> out;
        for (FishBackground* f : anim->fishes) out.push_back(f->transform().localPosition().x);
        return out;
    };
    std::vector<float> before = xs();
    game.StepSeconds(0.5);
    std::vector<float> after = xs();
    for (size_t i = 0; i < anim->fishes.size(); ++i) {
        FishBackground* f = anim->fishes[i];
        EXPECT_TRUE(f->gameObject()->activeInHierarchy()) << i;
        // The sign lets one check serve both directions: a fish facing left that goes from 100 to
        // 80 moves -20, and times -1 that is 20, above zero. A wrap inside the half second would
        // turn the product negative, so the sample is taken just after the fish went to their
        // starting ends.
        const float sign = f->direction == BackgroundAnim::Direction::Right ? 1.0f : -1.0f;
        EXPECT_GT((after[i] - before[i]) * sign, 0) << "fish " << i << " swims its way";
        EXPECT_LE(std::abs(after[i]), end + 1e-3f) << i;
    }
    // The fastest fish crosses the whole range well within 30 s: it must have started again.
    bool wrapped = false;
    std::vector<float> last = xs();
    for (int k = 0; k < 30 * 60 && !wrapped; ++k) {
        game.Step();
        const std::vector<float> now = xs();
        for (size_t i = 0; i < now.size(); ++i) {
            const float sign = anim->fishes[i]->direction == BackgroundAnim::Direction::Right ? 1.0f : -1.0f;
            // A normal step gives a small positive product, while a wrap jumps back by about twice
            // the end. With an end of 1050, a fish facing right that goes from 1050 to -1050 gives
            // -2100, below -1050.
            if ((now[i] - last[i]) * sign < -end) wrapped = true;  // jumped back to its starting end
        }
        // Each frame is compared with the one before it. Against the first sample, a jump could
        // not be told from a long swim.
        last = now;
    }
    EXPECT_TRUE(wrapped);

    ASSERT_TRUE(game.Press("btnPlay"));
    // Both conditions are needed, since play can be on while the home still shows.
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay() && !game.Dump()["screens"]["mainHome"]; }, 8));
    ASSERT_TRUE(game.Press("btnHome"));
    ASSERT_TRUE(game.StepUntil([&] { return game.Dump()["screens"]["mainHome"].get<bool>(); }, 8));
    game.StepSeconds(3);
    before = xs();
    game.StepSeconds(0.5);
    after = xs();
    // Weaker than the check above: the lists differ as soon as one fish has moved.
    EXPECT_NE(before, after) << "the fish swim again when the home is back";
}

TEST(MainHome, AMirroredSchoolTurnsItsFishRoundAndHidesThemUntilItStarts) {
    for (float mirror : {1.0f, -1.0f}) {
        // A new engine for each pass keeps the first school out of the second one's scene.
        engine::Engine eng;
        engine::GameObject* school = eng.scene().CreateObject("school");
        // Inactive until the scale, the fish and their directions are set, so that the school
        // starts with all of them in place.
        school->SetActive(false);
        school->transform().SetLocalScale({mirror, 1, 1});
        auto* anim = school->AddComponent<BackgroundAnim>();
        anim->isMoveFishes = false;
        for (auto dir : {BackgroundAnim::Direction::Left, BackgroundAnim::Direction::Right}) {
            auto* f = eng.scene().CreateObject("fish", school)->AddComponent<FishBackground>();
            f->direction = dir;
            anim->fishes.push_back(f);
        }
        school->SetActive(true);
        eng.Frame(1.0f / 60.0f);
        // Unmirrored, fish 0 stays Left and fish 1 stays Right, so both comparisons below are
        // false. With a scale of -1 the two have changed places and both are true.
        const bool swapped = mirror < 0;
        EXPECT_EQ(anim->fishes[0]->direction == BackgroundAnim::Direction::Right, swapped) << mirror;
        EXPECT_EQ(anim->fishes[1]->direction == BackgroundAnim::Direction::Left, swapped) << mirror;
        for (FishBackground* f : anim->fishes)
            EXPECT_FALSE(f->gameObject()->activeSelf()) << "hidden while not moving";
    }
}

TEST(MainHome, LevelNumberIsCappedAt999Plus) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {12, "12"}, {999, "999"}, {1000, "999+"}, {25000, "999+"}};
    // The cases sit on both sides of the limit: 999 is still written out, 1000 is the first to
    // become "999+".
    for (const auto& [level, text] : cases) EXPECT_EQ(MainHome::LevelText(level), text) << level;
}

TEST(MainHome, ModeButtonSwitchesTheSavedModeAndShowsTheOtherButton) {
    HomeGame game(HomeOptions());
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.2);
    ASSERT_TRUE(game.Press("btnNormalMode"));
    // Testing is the value that stands for survival mode in the save.
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Testing);
    // Gives the home a frame to swap its two mode buttons before the hidden one is tried.
    game.Step();
    EXPECT_FALSE(game.Press("btnNormalMode")) << "hidden in survival mode";
    ASSERT_TRUE(game.Press("btnSurviveMode"));
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Normal);
}

TEST(MainHome, MapsStayLockedBeforeLevel50) {
    HomeGame game(HomeOptions());
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.2);
    // The button itself takes the press below level 50. The lock shows in the dialog, which stays
    // closed.
    ASSERT_TRUE(game.Press("btnMap"));
    game.Step();
    EXPECT_FALSE(engine::ui::IsShown(MainHome::instance->dialogMap));
}

TEST(MainHome, ChoosingASeaFromLevel50SavesItShowsItAndLocksItsButton) {
    auto kv = engine::KeyValueStore::OpenInMemory();
    kv->SetInt(DataGame::LEVEL, 60);
    // The level has to be in the store before the game is built from it. The store then belongs to
    // the game, so the saved sea is read back through the dump.
    GameHarness game(HomeOptions(), std::move(kv));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1);
    engine::ui::Button* map = engine::ui::Button::Find("btnMap");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->Click());
    game.Step();
    MainHome& home = *MainHome::instance;
    ASSERT_TRUE(engine::ui::IsShown(home.dialogMap));
    engine::ui::Button* second = engine::ui::Button::Find("mapItem2");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->Click());
    EXPECT_EQ(game.Dump()["store"]["MAP"], 2);
    EXPECT_EQ(home.shownMap, 2);
    EXPECT_FALSE(second->Click()) << "the chosen sea cannot be chosen again";
}

TEST(MainHome, BelowLevel50TheHomePictureFollowsTheLevelNotTheSavedSea) {
    auto kv = engine::KeyValueStore::OpenInMemory();
    kv->SetInt(DataGame::LEVEL, 3);
    kv->SetInt(DataGame::MAP, 2);
    GameHarness game(HomeOptions(), std::move(kv));
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.2);
    MainHome& home = *MainHome::instance;
    EXPECT_EQ(home.shownMap, 0);
    // A level past the table's end uses it again from the start.
    DataGame::CURRENT_LEVEL = static_cast<int>(home.levelBackgroundNums.size()) + 3;
    // With a table of 10 entries the level is 13, and 13 wraps round to entry 3. The table needs
    // at least four entries for this index to exist.
    EXPECT_EQ(home.GetBackgroundNum(), home.levelBackgroundNums[3]);
}

TEST(MainHome, ThePearlCounterIsWrittenAsPlayAndTheShopWriteIt) {
    // Large counts are cut, not rounded: 123456789 is 123.456 million and reads "123.45M", where
    // rounding would give "123.46M".
    const std::pair<int, const char*> cases[] = {{950, "950"}, {123456789, "123.45M"}};
    for (const auto& [pearls, text] : cases) {
        SCOPED_TRACE(pearls);
        auto kv = engine::KeyValueStore::OpenInMemory();
        kv->SetInt(DataGame::PEARL, pearls);
        HudGame game(HomeOptions(), std::move(kv));
        game.StepSeconds(0.2);
        EXPECT_EQ(game.Dump()["texts"]["textHomePearl"], text);
    }
}

TEST(MainHome, ASavedSeaOutsideTheChooserReadsAsTheFirstAndIsSaidOnce) {
    // One value above the chooser's range of 0 to 2 and one below it.
    for (const int saved : {7, -1}) {
        SCOPED_TRACE(saved);
        std::vector<std::string> said;
        engine::Debug::SetSink([&](engine::LogLevel, const std::string& line) {
            if (line.find("MAP") != std::string::npos) said.push_back(line);
        });
        auto kv = engine::KeyValueStore::OpenInMemory();
        // From level 50 on the saved sea decides the picture. Below that it is ignored, and a bad
        // value would not show.
        kv->SetInt(DataGame::LEVEL, 60);
        kv->SetInt(DataGame::MAP, saved);
        HudGame game(Options("", std::nullopt), std::move(kv));  // the catalogue's level 60
        Ads::Use(&game.ads);
        game.StepSeconds(1);
        EXPECT_EQ(MainHome::instance->shownMap, 0);
        // The level behind play wears the first sea's picture.
        ASSERT_TRUE(game.Press("btnPlay"));
        ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay() && game.gm().levelManage; }, 8));
        game.StepSeconds(0.5);
        engine::GameObject* map = game.gm().levelManage->GetMap();
        ASSERT_TRUE(map && map->childCount() > 0);
        EXPECT_EQ(map->GetChild(0)->name, "Background 0");
        // The sink writes into a list local to this pass, so it has to be gone before the list is.
        engine::Debug::SetSink(nullptr);
        Ads::Use(nullptr);
        ASSERT_EQ(said.size(), 1u) << "said once, not every time it is read";
        EXPECT_NE(said[0].find(std::to_string(saved)), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("0 to 2"), std::string::npos) << said[0];
    }
}

TEST(MainHome, AWornFishBeyondTheShopIsTheLastFishAndIsSaidOnceNotEveryFrame) {
    std::vector<std::string> lines;
    auto kv = engine::KeyValueStore::OpenInMemory();
    kv->SetInt(DataGame::FISH, 99);
    HudGame game(HomeOptions(), std::move(kv));
    ASSERT_TRUE(game.built);
    engine::Debug::logEnabled = true;
    engine::Debug::reportToStderr = false;
    // Set after the game is built, so the count covers what is logged from here on, and just
    // errors that mention 99.
    engine::Debug::SetSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error && line.find("99") != std::string::npos) lines.push_back(line);
    });
    // Two seconds are many frames, so a message repeated each frame would fill the list far beyond
    // the one line expected.
    game.StepSeconds(2);
    engine::Debug::SetSink(nullptr);
    engine::Debug::reportToStderr = true;
    engine::Debug::logEnabled = false;
    ASSERT_NE(MainHome::instance->avatar, nullptr);
    ASSERT_GT(MainHome::instance->avatar->childCount(), 0);
    EXPECT_EQ(MainHome::instance->avatar->GetChild(0)->name, "23") << "the shop's last fish";
    // The message is built with a check for an empty list, because back() on an empty vector is
    // undefined. The assert also guards the read of lines[0] below.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_NE(lines[0].find("FISH is 99"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace reefbite::testing
