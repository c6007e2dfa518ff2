// Runs the built levelcheck the way a designer does and reads what it prints.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ToolRun.h"

namespace {

// The path carries no quotes of its own; they are added where the command is built, so a build
// folder with spaces in its name still runs.
const std::string BIN = std::string(REEFBITE_BIN_DIR) + "/levelcheck";
// Ends in a slash, so a fixture's name is joined on directly, while paths under ASSETS bring their
// own leading slash.
const std::string FIXTURES = std::string(REEFBITE_FIXTURES) + "/levels/";
const std::string ASSETS = std::string(REEFBITE_SOURCE_ASSETS);

// `args` goes into the shell command as it stands, so callers put single quotes round each path
// and leave flags bare. Stderr is folded into `out`, so a test can look for a message without
// knowing which stream carries it.
ToolRun Levelcheck(const std::string& args) {
    return RunCommand("'" + BIN + "' " + args + " 2>&1");
}

TEST(LevelcheckTest, TheShippedCatalogueAndLevelsAreClean) {
    ToolRun r = Levelcheck("'" + ASSETS + "/levels/catalogue.json'");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("catalogue.json: ok"), std::string::npos) << r.out;
}

TEST(LevelcheckTest, ABrokenFileExitsTwoAndNamesFilePathAndReason) {
    ToolRun r = Levelcheck("'" + FIXTURES + "bad_many.json'");
    EXPECT_EQ(r.code, 2) << r.out;
    // Searching for the full path pins that the tool repeats it as given. The second search, for a
    // problem elsewhere in the same file, shows that checking goes on past the first one.
    EXPECT_NE(r.out.find(FIXTURES + "bad_many.json: miniMode: unknown value \"Classic9\""), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(FIXTURES + "bad_many.json: layers[2].enemies[0].position: expected [x, y]"),
              std::string::npos)
        << r.out;
}

TEST(LevelcheckTest, ReportsProblemsOfEveryFileNotJustTheFirst) {
    // The good file stands between two bad ones: the run must get past a file that does not parse,
    // and a good file must not turn the exit code back to 0.
    ToolRun r = Levelcheck("'" + FIXTURES + "bad_syntax.json' '" + FIXTURES + "ok_stay_small.json' '" +
                           FIXTURES + "bad_placement.json'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("bad_syntax.json: not valid JSON"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ok_stay_small.json: ok"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bad_placement.json: layers[0].enemies[2].position: overlaps"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("in 2 of 3 file(s)"), std::string::npos) << r.out;
}

TEST(LevelcheckTest, ALevelOnItsOwnIsCheckedAgainstTheGamesTrails) {
    // No catalogue is named on the command line, yet trail 9 is looked up in one, so the tool has
    // to find the catalogue by itself.
    ToolRun r = Levelcheck("'" + FIXTURES + "bad_template.json'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("bad_template.json: player.trailNum: trail 9 is not in the catalogue"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("bad_template.json: spawners.enemies[0].enemiesPerTime"), std::string::npos)
        << r.out;
}

TEST(LevelcheckTest, AStayLevelNoOrderOfTapsWinsIsNamedWithTheReason) {
    ToolRun r = Levelcheck("'" + FIXTURES + "bad_unwinnable.json'");
    EXPECT_EQ(r.code, 2) << r.out;
    // The whole sentence is matched because its numbers give the reason: a fish must be strictly
    // smaller to be eaten, so 11 points cannot take the fish of 12.
    EXPECT_NE(r.out.find(FIXTURES +
                         "bad_unwinnable.json: layers: no order of taps eats every fish: at best 2 of 3 "
                         "are eaten; then, with 11 points on layer 1, the fish c (12 points) is not smaller"),
              std::string::npos)
        << r.out;
    // A winnable level prints the order that wins when asked.
    ToolRun ok = Levelcheck("--proof '" + FIXTURES + "ok_stay_small.json'");
    EXPECT_EQ(ok.code, 0) << ok.out;
    // Only the first tap is pinned; the rest of the winning order may change without failing here.
    EXPECT_NE(ok.out.find("ok_stay_small.json: won by tapping f1, "), std::string::npos) << ok.out;
}

struct RefusedCase {
    const char* file;
    const char* message;  // after "file: "
};

class LevelcheckRefuses : public ::testing::TestWithParam<RefusedCase> {};

// The message must begin right after the path and colon, but it may stop short of the end of the
// printed line.
TEST_P(LevelcheckRefuses, WhatAPlayerWouldMeet) {
    const RefusedCase& c = GetParam();
    ToolRun r = Levelcheck("'" + FIXTURES + c.file + "'");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(FIXTURES + c.file + ": " + c.message), std::string::npos) << r.out;
}

// Some messages quote figures worked out from the fixture or a limit, so changing either means
// changing the text here. The 1200 fish in 10 minutes, for one, are two a second.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelcheckRefuses,
    ::testing::Values(
        RefusedCase{"bad_x0_boost.json", "layers[0].enemies[1].coef: a x0 boost takes every point"},
        RefusedCase{"bad_goal_reach.json",
                    "targetEnemies: 100000 fish is more than the lanes send in 10 minutes (1200)"},
        RefusedCase{"bad_boss_start.json",
                    "boss.position: the boss comes within 2 of where the player starts"},
        RefusedCase{"bad_bodies_overlap.json",
                    "layers[0].enemies[1].position: the drawn body of fish b (layers[0].enemies[1]) overlaps "
                    "that of fish a (layers[0].enemies[0]) by 0.31"},
        RefusedCase{"bad_pearl_under_hud.json",
                    "pearlParent[0].position: the pearl at y 6.6 is under the goal "
                    "counter"}),
    [](const auto& info) {
        std::string n = info.param.file;
        // The 9 is the four characters of the prefix plus the five of the extension:
        // bad_x0_boost.json has 17, so 8 are kept, x0_boost, which becomes X0Boost. A shorter file
        // name would break this arithmetic. Underscores are dropped because GoogleTest does not
        // want them in test names.
        n = n.substr(4, n.size() - 9);  // bad_..._.json
        std::string out;
        bool up = true;
        for (char ch : n) {
            if (ch == '_') {
                up = true;
                continue;
            }
            // The cast matters because toupper is undefined for a negative char.
            out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            up = false;
        }
        return out;
    });

TEST(LevelcheckTest, SpawnTablesAreCheckedOnTheirOwn) {
    ToolRun clean =
        Levelcheck("'" + ASSETS + "/spawn/default.json' '" + ASSETS + "/spawn/items_default.json'");
    EXPECT_EQ(clean.code, 0) << clean.out;
    ToolRun bad = Levelcheck("'" + FIXTURES + "spawn/bad_rows.json'");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("bad_rows.json: spawnRates[1].time: rows must be in rising time order"),
              std::string::npos)
        << bad.out;
    // Both problems sit in row 1, so a row that is out of time order must still have its weights
    // added up.
    EXPECT_NE(bad.out.find("bad_rows.json: spawnRates[1].rates: weights add up to 1.2"), std::string::npos)
        << bad.out;
}

TEST(LevelcheckTest, BadCommandLinesExitTwo) {
    // Running with no file at all counts as a mistake, while asking for help does not.
    EXPECT_EQ(Levelcheck("").code, 2);
    EXPECT_EQ(Levelcheck("--frobnicate x.json").code, 2);
    EXPECT_EQ(Levelcheck("--help").code, 0);
}

}  // namespace
