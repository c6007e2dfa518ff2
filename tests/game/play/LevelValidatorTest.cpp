/*
 * Exercises the level validator on fixture files and on small JSON texts, matching each expected
 * problem by its path and a part of its reason. Both helpers load the level first, expect that to
 * succeed, clear the loader's messages and then run the validator, so the list they return holds
 * validator errors alone. The fixture tests also pin how many errors there are, while the rule
 * table asks just that the named error is among them. The STAY, MOVE and LANE macros build the
 * table's JSON by joining string literals.
 */
#include "game/play/LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CaseName.h"
#include "game/play/LevelLoader.h"

namespace reefbite {
namespace {

// The same prefix goes into LoadFile and into the expected e.file, so the errors must carry the
// path just as it was passed in.
const std::string FIXTURES = std::string(REEFBITE_FIXTURES) + "/levels/";

// The path has to match exactly, the reason by a substring, so the wording around that part may
// change. An empty reasonPart is found in every string, which turns the call into a search for any
// error at the path.
bool HasError(const std::vector<LevelError>& errors, const std::string& path, const std::string& reasonPart) {
    return std::any_of(errors.begin(), errors.end(), [&](const LevelError& e) {
        return e.path == path && e.reason.find(reasonPart) != std::string::npos;
    });
}

std::vector<LevelError> Check(const std::string& text, LevelUse use = {}) {
    LevelData level;
    std::vector<LevelError> errors;
    // EXPECT is used because ASSERT returns without a value and so needs a void function. After a
    // failed parse the validator still runs on whatever the level holds, with the test already
    // marked as failed.
    EXPECT_TRUE(LevelLoader::Parse(text, "check.json", level, errors)) << FormatErrors(errors);
    errors.clear();
    LevelValidator::Check(level, use, errors);
    return errors;
}

std::vector<LevelError> CheckFixture(const std::string& name, LevelUse use = {}) {
    std::vector<LevelError> errors;
    auto level = LevelLoader::LoadFile(FIXTURES + name, errors);
    EXPECT_TRUE(level) << FormatErrors(errors);
    errors.clear();
    // A failed load skips the validator and returns an empty list, which looks like a clean level
    // to the caller; the EXPECT above is what fails the test then.
    if (level) LevelValidator::Check(*level, use, errors);
    return errors;
}

TEST(LevelValidatorTest, CleanFixturesPass) {
    EXPECT_TRUE(CheckFixture("ok_stay_small.json").empty())
        << FormatErrors(CheckFixture("ok_stay_small.json"));
    LevelUse late{6, true, 3, 3};
    auto errors = CheckFixture("ok_move_named_tables.json", late);
    EXPECT_TRUE(errors.empty()) << FormatErrors(errors);
}

TEST(LevelValidatorTest, TemplateChecksReportEveryProblem) {
    auto errors = CheckFixture("bad_template.json", LevelUse{6, true, 3, 3});
    SCOPED_TRACE(FormatErrors(errors));
    for (const auto& e : errors) EXPECT_EQ(e.file, FIXTURES + "bad_template.json");
    EXPECT_TRUE(HasError(errors, "spawners.enemies[0].enemiesPerTime", "must not exceed amountToPool (2)"));
    EXPECT_TRUE(HasError(errors, "spawners.enemies[0].spawnData.spawnRates[0].rates", "add up to 1.5"));
    EXPECT_TRUE(HasError(errors, "pearlParent", "needs its pearls"));
    EXPECT_TRUE(HasError(errors, "background", "from level 50 on"));
    EXPECT_TRUE(HasError(errors, "player.trailNum", "trail 9 is not in the catalogue"));
    EXPECT_TRUE(
        HasError(errors, "layers[0].enemies[1].damagedEnemies[1].target", "no fish has the id \"ghost\""));
    // Entry 0 of the same list must draw no error at all, so the ghost error has to stay with
    // entry 1.
    EXPECT_FALSE(HasError(errors, "layers[0].enemies[1].damagedEnemies[0].target", ""));
    // The six problems above sit at six different paths, so this count means that nothing else was
    // reported.
    EXPECT_EQ(errors.size(), 6u);
}

TEST(LevelValidatorTest, DesignerChecksFindStrayAndOverlappingFish) {
    auto errors = CheckFixture("bad_placement.json");
    SCOPED_TRACE(FormatErrors(errors));
    EXPECT_TRUE(HasError(errors, "layers[0].enemies[0].position", "not inside the camera zone"));
    EXPECT_TRUE(
        HasError(errors, "layers[0].enemies[2].position", "overlaps the fish at layers[0].enemies[1]"));
    // Outside the zone is also off the screen.
    EXPECT_TRUE(
        HasError(errors, "layers[0].enemies[0].position", "is above the screen while layer 0 is played"));
    // The stray fish enemies[0] draws two errors at one path, for the zone and for the screen. The
    // overlap adds one more, placed on the later fish and naming the earlier one, not one for each
    // of the pair.
    EXPECT_EQ(errors.size(), 3u);
}

TEST(LevelValidatorTest, FishPositionsAreRelativeToTheirLayer) {
    // The fish's y of -10 is measured from its layer at y = 10, so it stands at world y 0. The
    // zone runs from 5 - 10 = -5 to 5 + 10 = 15: read as a world position, -10 would fall outside
    // it and the last check would report an error.
    const char* text = R"({ "mode": "Stay", "miniMode": "Classic1",
        "cameraZone": { "center": [0, 5], "size": [6, 20] },
        "player": { "position": [0, -3.5] },
        "layers": [ { "position": [0, 10], "enemies": [ { "kind": "fish", "position": [0, -10], "point": 1 } ] } ] })";
    LevelData level;
    std::vector<LevelError> errors;
    ASSERT_TRUE(LevelLoader::Parse(text, "t.json", level, errors)) << FormatErrors(errors);
    auto placed = LevelValidator::PlacedFishOf(level);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].world, (engine::Vec2{0, 0}));
    EXPECT_EQ(placed[0].path, "layers[0].enemies[0]");
    LevelValidator::Check(level, {}, errors);
    EXPECT_TRUE(errors.empty()) << FormatErrors(errors);
}

struct RuleCase {
    const char* name;
    const char* text;
    const char* path;
    const char* reason;
};

class LevelValidatorRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LevelValidatorRuleTest, Reports) {
    // A text may break more rules than the one it is named for: the STAY text with just a
    // pointScale has no layers either. So the test looks for the named error and tolerates others.
    auto errors = Check(GetParam().text, LevelUse{6, false, 3, 3});
    EXPECT_TRUE(HasError(errors, GetParam().path, GetParam().reason)) << FormatErrors(errors);
}

// The body must be a string literal without a trailing comma, since the closing brace follows at
// once. The zone spans -3 to 3 in x and -5 to 15 in y. No player is given, so FishOnThePlayer
// depends on the default start lying near [0, -3].
#define STAY(body)                                                                             \
    "{ \"mode\": \"Stay\", \"miniMode\": \"Classic1\", \"cameraZone\": { \"center\": [0, 5], " \
    "\"size\": [6, 20] }, " body " }"
// The goal is pasted between the quotes of miniMode, so it must be a plain literal. The player
// starts with 5 points, which is why a targetPoint of 5 is not above the start. The zone reaches 6
// from the origin in x and 10 in y.
#define MOVE(goal, body)                          \
    "{ \"mode\": \"Move\", \"miniMode\": \"" goal \
    "\", \"cameraZone\": { \"center\": [0, 0], "  \
    "\"size\": [12, 20] }, \"player\": { \"position\": [0, 0], \"point\": 5 }, " body " }"
// The # operator turns the argument into text, so LANE(100) writes a bossPoint of 100 into the
// JSON. The macro holds the whole spawners member with no trailing comma and therefore comes last
// in a body. Its x of -7 lies one unit left of MOVE's zone.
#define LANE(bossPoint)                                                                  \
    "\"spawners\": { \"enemies\": [ { \"position\": [-7, 0], \"bossPoint\": " #bossPoint \
    ", \"spawnData\": \"default\" } ] }"

// LANE(100) stops below a targetPoint of 300 and LANE(300) below a boss of 400, while the boss of
// 100 in the patrol case stays under it. Four items at a time exceed a pool of 3. In
// FallingSkinScale the error belongs to index 2, where 40 follows 50. MissingLimit expects its
// error on layer 0, which has a layer after it; the single layer in
// FishPositionsAreRelativeToTheirLayer passes without a limit.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelValidatorRuleTest,
    ::testing::Values(
        RuleCase{"StayWithoutLayers", STAY("\"layers\": []"), "layers", "at least one layer"},
        RuleCase{"LayerWithoutFish", STAY("\"layers\": [ { \"enemies\": [ { \"kind\": \"bomb\" } ] } ]"),
                 "layers[0].enemies", "has no fish"},
        // 0.67 apart: clear at scale 0.45 (0.45 needed), but the 50 and the 500 have grown two and
        // five size steps, and their triggers with them (0.75 needed): the big one eats the small one.
        RuleCase{"GrownFishOverlap",
                 STAY("\"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", \"position\": [-1.8, 1], "
                      "\"point\": 50, \"scale\": 0.45 }, { \"kind\": \"fish\", \"position\": [-1.2, 1.3], "
                      "\"point\": 500, \"scale\": 0.45 } ] } ]"),
                 "layers[0].enemies[1].position", "overlaps the fish at layers[0].enemies[0]"},
        RuleCase{"MissingLimit",
                 STAY("\"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", \"position\": [0, 1] } ] }, "
                      "{ \"enemies\": [ { \"kind\": \"fish\", \"position\": [0, 3] } ] } ]"),
                 "layers[0].limit", "needs a limit"},
        RuleCase{"ChainsWithoutChain",
                 STAY("\"isChains\": true, \"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", "
                      "\"position\": [0, 1] } ], "
                      "\"limit\": { \"position\": [0, 2] } }, { \"enemies\": [ { \"kind\": \"fish\", "
                      "\"position\": [0, 3] } ] } ]"),
                 "layers[0].limit.chain", "needs a chain"},
        RuleCase{"ShortPointScale", STAY("\"pointScale\": [10, 20, 30]"), "pointScale",
                 "must have 9 entries"},
        RuleCase{"FallingSkinScale", STAY("\"skinScale\": [10, 50, 40, 200, 500, 1000, 2000, 5000, 10000]"),
                 "skinScale[2]", "greater than the entry before"},
        RuleCase{"MoveWithoutSpawner", MOVE("Classic1", "\"targetEnemies\": 3"), "spawners.enemies",
                 "at least one fish spawner"},
        RuleCase{"Classic1WithoutTarget", MOVE("Classic1", LANE(100)), "targetEnemies", "at least 1"},
        RuleCase{"Classic2TargetBelowStart", MOVE("Classic2", "\"targetPoint\": 5, " LANE(100)),
                 "targetPoint", "above the player's starting points"},
        RuleCase{"Classic2SpawnerStopsEarly", MOVE("Classic2", "\"targetPoint\": 300, " LANE(100)),
                 "spawners.enemies[0].bossPoint", "below targetPoint"},
        RuleCase{"BossMissing", MOVE("Boss", LANE(300)), "boss", "needs a boss"},
        RuleCase{"BossPatrolLeavesZone",
                 MOVE("Boss",
                      "\"boss\": { \"position\": [4, 5], \"point\": 100, \"indicator\": { \"endPos\": [6, 0] "
                      "} }, " LANE(300)),
                 "boss.indicator.endPos", "outside the camera zone"},
        RuleCase{"SpawnerStopsBelowBoss",
                 MOVE("Boss", "\"boss\": { \"position\": [0, 5], \"point\": 400 }, " LANE(300)),
                 "spawners.enemies[0].bossPoint", "below the boss's points"},
        RuleCase{"BossInAStayLevel", STAY("\"boss\": { \"position\": [0, 5], \"point\": 40 }"), "boss",
                 "move level"},
        RuleCase{
            "ItemPoolTooSmall",
            MOVE("Classic1",
                 "\"targetEnemies\": 3, \"spawners\": { \"enemies\": [ { \"position\": [-7, 0], "
                 "\"spawnData\": \"default\" } ], \"items\": [ { \"itemsPerTime\": 4, \"amountToPool\": 3, "
                 "\"spawnData\": \"items_default\" } ] }"),
            "spawners.items[0].itemsPerTime", "must not exceed amountToPool (3)"},
        RuleCase{"DivideByZeroItem",
                 MOVE("Classic1",
                      "\"targetEnemies\": 3, \"spawners\": { \"enemies\": [ { \"position\": [-7, 0], "
                      "\"spawnData\": \"default\" } ], \"items\": [ { \"spawnData\": { \"period\": 3, "
                      "\"itemRates\": "
                      "[ { \"rate\": 0.5, \"itemType\": \"DecreaseDiv\", \"minMul\": 0.5, \"maxMul\": 2 } ] "
                      "} } ] }"),
                 "spawners.items[0].spawnData.itemRates[0].minMul", "divisor of 0"},
        RuleCase{"SpawnerWithoutTable",
                 MOVE("Classic1",
                      "\"targetEnemies\": 3, \"spawners\": { \"enemies\": [ { \"position\": [-7, 0] } ] }"),
                 "spawners.enemies[0].spawnData", "no spawnData"},
        RuleCase{"ThemeOutOfRange", STAY("\"background\": { \"theme\": 3 }"), "background.theme",
                 "not in the catalogue's horizontalMaps"},
        RuleCase{"ScrollStrikesAnItem",
                 STAY("\"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", \"position\": [0, 1] }, "
                      "{ \"kind\": \"boost\", \"id\": \"b\", \"position\": [2, 1] }, { \"kind\": \"scroll\", "
                      "\"position\": [-2, 1], \"damagedEnemies\": [ { \"target\": \"b\" } ] } ] } ]"),
                 "layers[0].enemies[2].damagedEnemies[0].target", "not a fish"},
        RuleCase{"FishOnThePlayer",
                 STAY("\"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", \"position\": [0, -3] } ] } ]"),
                 "layers[0].enemies[0].position", "overlaps the player"}),
    CaseName::ByName);

}  // namespace
}  // namespace reefbite
