/*
 * Plays levels in process and checks what a game session makes of its command line, level number,
 * level files and timed scripts. Most tests build a GameHarness, step it a set number of frames
 * and read the outcome from the JSON dump; two call CommandLine::Parse alone, with no game. The
 * harness sets and resets process-wide state (current save store, network flag, log switch), so
 * games live one at a time, each destroyed before the next is built. Script times count from frame
 * 0 at 60 frames a second, so event times and step counts must change together.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "data/DataGame.h"
#include "data/DataManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/play/LevelData.h"
#include "game/play/LoopLevels.h"
#include "game/play/Pooling.h"
#include "ui/MainHome.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// The process id in the name keeps test processes running at the same time from overwriting each
// other's files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("reefbite-play-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// With exceptions off, a missing or malformed file yields a discarded value instead of a throw, so
// callers check is_object() before reading fields.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Counts just the entries that hold FishData; the other kinds of entity in a layer's enemies add
// nothing, which is how enemyMax is expected to count too.
int PlacedFish(const LevelData& data) {
    int n = 0;
    for (const LayerData& layer : data.layers)
        for (const EntityData& e : layer.enemies) n += std::holds_alternative<FishData>(e) ? 1 : 0;
    return n;
}

TEST(GameSession, StayLevelIsWonByEatingItsLastPlacedFishEvenWithItemsLeft) {
    GameHarness game(Options("play_stay_two.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    std::string err;
    ASSERT_TRUE(game.session.script().Parse(
        R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.0, "tapObject": "f2" } ] })", "taps", err))
        << err;

    // 3.9 s is 234 frames, six short of the tap on f2 at frame 240, so this dump sees f1 eaten and
    // f2 still untouched.
    game.StepSeconds(3.9);
    json d = game.Dump();
    EXPECT_EQ(d["level"]["enemyCount"], 1);
    EXPECT_FALSE(d["level"]["isWin"]);

    game.StepSeconds(3);
    d = game.Dump();
    // enemyCount counts up towards enemyMax as fish are eaten: 1 of 2 before the second tap, 2 of
    // 2 now, which wins the level.
    EXPECT_EQ(d["level"]["enemyCount"], 2);
    EXPECT_EQ(d["level"]["enemyMax"], 2);
    EXPECT_TRUE(d["level"]["isWin"]);
    EXPECT_TRUE(d["screens"]["dialogWin"]);
    EXPECT_FALSE(d["level"]["isPlay"]);
    EXPECT_EQ(d["player"]["point"], 5 + 1 + 2);
    for (const json& fish : d["enemies"]) EXPECT_FALSE(fish["active"]) << fish["id"];
}

TEST(GameSession, SavedLevelNumberPicksTheCatalogueTemplateAndNamesTheLevel) {
    struct Case {
        int level;
        LevelList list;
        int index;
    };
    // 53 is the last number here taken from Levels; 54 already comes from LoopLevels. The
    // written-out loop indexes fit (level - 1) % 30 + 1: 54 gives 53 % 30 + 1 = 24, and 960 gives
    // 959 % 30 + 1 = 30, so a multiple of 30 lands on 30 and not on 0. The 5000 row takes its
    // index from LoopIndexFor, so it checks that the session agrees with that function.
    const Case cases[] = {{0, LevelList::Levels, 0},
                          {53, LevelList::Levels, 53},
                          {54, LevelList::LoopLevels, 24},
                          {61, LevelList::LoopLevels, 1},
                          {124, LevelList::LoopLevels, 4},
                          {960, LevelList::LoopLevels, 30},
                          {5000, LevelList::LoopLevels, LoopLevels::LoopIndexFor(5000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameHarness game(Options("", c.level));
        ASSERT_TRUE(game.built) << game.session.error();
        game.Step();
        const json d = game.Dump();
        // The name and the label keep the level number while levelNum holds the index into the
        // chosen list: level 54 is "Level 54" with levelNum 24.
        EXPECT_EQ(d["level"]["objectName"], "Level " + std::to_string(c.level));
        EXPECT_EQ(d["level"]["levelNum"], c.index);
        EXPECT_EQ(d["texts"]["txtLevel"], "Level " + std::to_string(c.level));
        LevelCatalogue& catalogue = Pooling::instance->catalogue;
        const LevelData* expected =
            c.list == LevelList::Levels ? catalogue.GetLevel(c.index) : catalogue.GetLoopLevel(c.index);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(d["level"]["mode"], ToString(expected->mode));
        EXPECT_EQ(d["level"]["miniMode"], ToString(expected->miniMode));
        EXPECT_EQ(d["level"]["enemyMax"], PlacedFish(*expected));
    }
}

TEST(GameSession, CommandLineLevelsStartAtZeroAndAreRefusedClearlyOutsideTheRange) {
    struct Case {
        const char* value;
        std::optional<int> level;
    };
    // 0 and 1000000 are the accepted ends of the range, -1 and 1000001 the first values outside
    // it, and "two" is no number at all.
    for (const Case& c : {Case{"0", 0}, Case{"12", 12}, Case{"1000000", 1000000}, Case{"-1", std::nullopt},
                          Case{"1000001", std::nullopt}, Case{"two", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        // argv needs writable char pointers, so the arguments are copied into strings that outlive
        // the Parse call.
        std::string arg0 = "reefbite", arg1 = "--level", arg2 = c.value;
        char* argv[] = {arg0.data(), arg1.data(), arg2.data()};
        std::string error;
        const auto parsed = CommandLine::Parse(3, argv, error);
        EXPECT_EQ(parsed.has_value(), c.level.has_value()) << error;
        if (parsed) {
            EXPECT_EQ(parsed->level, c.level);
        } else {
            EXPECT_NE(error.find("--level"), std::string::npos) << error;
        }
    }
}

TEST(GameSession, SafeAreaTakesTwoOrFourEdgesInPixelsAndRefusesTheRest) {
    struct Case {
        const char* value;
        bool ok;
        float top, bottom, left, right;
    };
    // The edges come in the order top, bottom, left, right, and two values leave left and right at
    // 0. Refused are one, three or five values, an empty value between commas, a negative edge,
    // "nan", and 5000 as too large.
    const Case cases[] = {
        {"132,63", true, 132, 63, 0, 0}, {"44,34,10,12", true, 44, 34, 10, 12},
        {"0,0", true, 0, 0, 0, 0},       {"132", false, 0, 0, 0, 0},
        {"1,2,3", false, 0, 0, 0, 0},    {"1,2,3,4,5", false, 0, 0, 0, 0},
        {"-1,0", false, 0, 0, 0, 0},     {"nan,0", false, 0, 0, 0, 0},
        {"5000,0", false, 0, 0, 0, 0},   {"12,,3,4", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string arg0 = "reefbite", arg1 = "--safe-area", arg2 = c.value;
        char* argv[] = {arg0.data(), arg1.data(), arg2.data()};
        std::string error;
        const auto parsed = CommandLine::Parse(3, argv, error);
        ASSERT_EQ(parsed.has_value(), c.ok) << error;
        if (parsed) {
            EXPECT_EQ(parsed->safeTop, c.top);
            EXPECT_EQ(parsed->safeBottom, c.bottom);
            EXPECT_EQ(parsed->safeLeft, c.left);
            EXPECT_EQ(parsed->safeRight, c.right);
        } else {
            EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
        }
    }
}

TEST(GameSession, ACommandLineLevelIsSavedAsReachedSoHomeAnalyticsAndTheNextLevelAgree) {
    CommandLine o = Options("", 12);
    // Options turns home off when it is given a level; turning it back on opens the main home with
    // level 12 chosen.
    o.home = true;
    GameHarness game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    game.Step(2);
    json d = game.Dump();
    EXPECT_EQ(d["store"]["LEVEL"], 12);
    // The level is kept under two keys, LEVEL and CURRENT_LEVEL, and a command line level must
    // reach both.
    EXPECT_EQ(game.store->GetInt(DataManager::CURRENT_LEVEL), 12) << "what the ad events report as the level";
    EXPECT_EQ(MainHome::instance->textMainHomeLevel->text.find("12") != std::string::npos, true)
        << MainHome::instance->textMainHomeLevel->text;
    game.gm().NextLevel();
    game.Step();
    EXPECT_EQ(game.Dump()["store"]["LEVEL"], 13);
}

TEST(GameSession, SurvivalModeWrapsTheLevelNumberOverTheSurvivalList) {
    CommandLine o = Options("", 12);
    o.mode = "survival";
    GameHarness game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    game.Step();
    const json d = game.Dump();
    EXPECT_EQ(d["gameMode"], "survival");
    EXPECT_EQ(d["level"]["objectName"], "Level 12");
    EXPECT_EQ(d["level"]["levelNum"], 12);
    const LevelData* expected = Pooling::instance->catalogue.GetLoopNewLevel(12);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(d["level"]["mode"], ToString(expected->mode));
    // The camera is expected to follow exactly when the template's mode is a move mode.
    EXPECT_EQ(d["camera"]["follow"], IsMoveMode(expected->mode));
}

TEST(GameSession, BadInputIsRefusedWithTheFileTheFieldAndTheReason) {
    {
        // The inner scope destroys this game before the loop below builds its own; otherwise its
        // destructor would clear the current store after a later game had set it.
        GameHarness game(Options("play_bad_level.json"));
        EXPECT_FALSE(game.built);
        EXPECT_NE(game.session.error().find("play_bad_level.json"), std::string::npos)
            << game.session.error();
        EXPECT_NE(game.session.error().find("layers[0].enemies[0].point"), std::string::npos)
            << game.session.error();
    }
    // Each script breaks one rule, in order: a tap with one coordinate, two actions in one event,
    // times that go backwards, an unknown action, an unknown space, events that is no array, and
    // text cut off mid-JSON. The second column is the place the error must name.
    const struct {
        const char* script;
        const char* where;
    } scripts[] = {
        {R"({ "events": [ { "t": 1, "tap": [1, 2] }, { "t": 2, "tap": [1] } ] })", "events[1].tap"},
        {R"({ "events": [ { "t": 1, "tap": [1, 2], "up": true } ] })", "events[0]"},
        {R"({ "events": [ { "t": 2, "up": true }, { "t": 1, "up": true } ] })", "events[1].t"},
        {R"({ "events": [ { "t": 1, "jump": true } ] })", "events[0].jump"},
        {R"({ "events": [ { "t": 1, "down": [1, 1], "space": "pixels" } ] })", "events[0].space"},
        {R"({ "events": 3 })", "events"},
        {R"({ "events": [ )", "not valid JSON"},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.script);
        const std::string path = TempPath("bad-script.json");
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game opens it.
        std::ofstream(path) << s.script;
        // The level file is one that loads, which leaves the script as the cause of the failure.
        CommandLine o = Options("play_stay_two.json");
        o.script = path;
        GameHarness game(o);
        EXPECT_FALSE(game.built);
        EXPECT_NE(game.session.error().find(path), std::string::npos) << game.session.error();
        EXPECT_NE(game.session.error().find(s.where), std::string::npos) << game.session.error();
        std::remove(path.c_str());
    }
}

TEST(GameSession, ScriptFingersReachTheInputInScreenPixelsWithYDown) {
    GameHarness game(Options("play_move_zone.json"));
    ASSERT_TRUE(game.built);
    std::string err;
    ASSERT_TRUE(game.session.script().Parse(R"({ "events": [
        { "t": 0.5, "down": [100, 200], "space": "screen" },
        { "t": 0.6, "move": [120, 260], "space": "screen" },
        { "t": 0.7, "up": true },
        { "t": 1.0, "tap": [3, 2] } ] })",
                                            "fingers", err))
        << err;
    // Script y runs down from the top while the input's y runs up, so on the 960 pixel high screen
    // 200 becomes 760. The "up" event has no position, so the finger ends where it last moved.
    const struct {
        int frame;
        engine::TouchPhase phase;
        engine::Vec2 at;
    } expected[] = {{30, engine::TouchPhase::Began, {100, 960 - 200}},
                    {36, engine::TouchPhase::Moved, {120, 960 - 260}},
                    {42, engine::TouchPhase::Ended, {120, 960 - 260}}};
    for (const auto& e : expected) {
        // Steps until frame e.frame itself has run, as its touch can be read only then: 31 steps
        // for frame 30, then 36 + 1 - 31 = 6 for frame 36.
        game.Step(e.frame + 1 - static_cast<int>(game.frame));
        SCOPED_TRACE(e.frame);
        const engine::Touch t = engine::Input::GetTouch(0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_FLOAT_EQ(t.position.x, e.at.x);
        EXPECT_FLOAT_EQ(t.position.y, e.at.y);
    }
    game.Step(60 + 1 - static_cast<int>(game.frame));
    const engine::Vec2 tapped = engine::Input::GetTouch(0).position;
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // The tap names no space, so [3, 2] is a world point; turning the touch's pixels back through
    // the camera must give about the same point.
    const engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({tapped.x, tapped.y, 0});
    EXPECT_NEAR(world.x, 3, 0.3);  // the camera may have moved a little since the press was fed
    EXPECT_NEAR(world.y, 2, 0.3);
    // A tap presses on one frame and lifts on the next.
    game.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST(GameSession, ScriptDumpsAtItsTimeAndFinishWritesTheFinalDump) {
    const std::string script = TempPath("dump-script.json");
    const std::string early = TempPath("dump-early.json");
    const std::string last = TempPath("dump-last.json");
    std::ofstream(script) << R"({ "events": [ { "t": 0.5, "network": false }, { "t": 1.0, "dump": ")" << early
                          << R"(" } ] })";
    // The layout comes from the fixture and the name from the number, hence "Level 7" below.
    CommandLine o = Options("play_stay_two.json", 7);
    o.script = script;
    o.dump = last;
    {
        GameHarness game(o);
        ASSERT_TRUE(game.built) << game.session.error();
        game.StepSeconds(2);
        EXPECT_FALSE(engine::Network::IsReachable());
        // Finish writes the dump named by the dump option; it is called while the game still
        // exists, since the dump reads live state.
        EXPECT_TRUE(game.session.Finish());
    }
    const json e = ReadJson(early);
    // Stops the test here if the dump was not written, because indexing a discarded value would
    // throw.
    ASSERT_TRUE(e.is_object());
    EXPECT_EQ(e["frame"], 60);
    // Exactly 1.0 is wanted, which adding up the float frame length would miss.
    EXPECT_DOUBLE_EQ(e["time"].get<double>(), 1.0);
    EXPECT_EQ(e["level"]["objectName"], "Level 7");
    EXPECT_FALSE(e["level"]["isPlay"]);  // still in the opening camera move
    const json l = ReadJson(last);
    ASSERT_TRUE(l.is_object());
    // The early dump is taken before frame 60 runs, the final one after 2 s, when frames 0 to 119
    // have run.
    EXPECT_EQ(l["frame"], 120);
    EXPECT_TRUE(l["level"]["isPlay"]);
    for (const char* key : {"level", "player", "camera", "enemies", "screens", "texts", "store"})
        EXPECT_TRUE(l.contains(key)) << key;
    EXPECT_EQ(l["enemies"].size(), 2u);
    EXPECT_EQ(l["enemies"][0]["id"], "f1");
    for (const std::string& p : {script, early, last}) std::remove(p.c_str());
}

}  // namespace
}  // namespace reefbite::testing
