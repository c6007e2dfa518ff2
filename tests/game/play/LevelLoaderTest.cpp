/*
 * Checks that level text becomes LevelData with its defaults filled in, and that mistakes come
 * back as a list of errors, each with file, path and reason. Good and badly broken files are read
 * from the fixtures folder, while single mistakes are written inline and run through one
 * parameterized test. The loader gathers the field errors of a file in one pass instead of
 * stopping at the first, so tests look for a particular error in the list and count the errors
 * only where extra ones would matter.
 */
#include "game/play/LevelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CaseName.h"
#include "game/play/SpawnTables.h"

namespace reefbite {
namespace {

// REEFBITE_FIXTURES comes from the build. The same prefix is expected in level->file and in the
// errors, so paths are compared as the text that was passed in.
const std::string FIXTURES = std::string(REEFBITE_FIXTURES) + "/levels/";

/// Parses `text` and returns every error it produced.
std::vector<LevelError> ErrorsOf(const std::string& text, LevelData* out = nullptr) {
    // The result of Parse is ignored, because the error list already tells success from failure.
    // The level is copied out even after errors, so a caller that wants its contents should first
    // check that the list is empty.
    LevelData level;
    std::vector<LevelError> errors;
    LevelLoader::Parse(text, "test.json", level, errors);
    if (out) *out = level;
    return errors;
}

// Path exact, reason in part: a test pins down where the error is and leaves the full wording
// free.
bool HasError(const std::vector<LevelError>& errors, const std::string& path, const std::string& reasonPart) {
    return std::any_of(errors.begin(), errors.end(), [&](const LevelError& e) {
        return e.path == path && e.reason.find(reasonPart) != std::string::npos;
    });
}

std::string Dump(const std::vector<LevelError>& errors) {
    return FormatErrors(errors);
}

TEST(LevelLoaderTest, ReadsAStayLevelWithCommentsAndFillsDefaults) {
    std::vector<LevelError> errors;
    // The result is empty when the file has errors, hence the ASSERT before anything is read
    // through it.
    auto level = LevelLoader::LoadFile(FIXTURES + "ok_stay_small.json", errors);
    ASSERT_TRUE(level) << Dump(errors);
    EXPECT_EQ(level->file, FIXTURES + "ok_stay_small.json");
    EXPECT_EQ(level->mode, Mode::Stay);
    EXPECT_EQ(level->miniMode, MiniMode::Classic1);
    EXPECT_FALSE(level->isTutor);
    EXPECT_EQ(level->pointScale, DEFAULT_POINT_SCALE);
    EXPECT_FLOAT_EQ(level->hungerTime, 30);
    EXPECT_FALSE(level->background.has_value());
    ASSERT_EQ(level->layers.size(), 2u);
    ASSERT_EQ(level->layers[0].enemies.size(), 2u);
    // std::get throws when the entry holds another kind, so this line also checks that the entry
    // was read as a fish.
    const auto& fish = std::get<FishData>(level->layers[0].enemies[0]);
    EXPECT_EQ(fish.id, "f1");
    EXPECT_EQ(fish.point, 2);
    EXPECT_EQ(fish.skinNum, -1);
    EXPECT_EQ(fish.role, ROLE::NORMAL);
    // Exact comparison works here because -1.5 and -1 have exact binary forms.
    EXPECT_EQ(fish.position, (engine::Vec2{-1.5f, -1}));
    const auto& boost = std::get<BoostData>(level->layers[0].enemies[1]);
    EXPECT_EQ(boost.boostType, BoostType::Add);
    EXPECT_EQ(boost.coef, 3);
    EXPECT_EQ(boost.effect, ItemEffect::Normal);
    // A limit and its chain are separately optional: the first layer has a limit without a chain,
    // the second has no limit at all.
    ASSERT_TRUE(level->layers[0].limit);
    EXPECT_FALSE(level->layers[0].limit->chain);
    EXPECT_FALSE(level->layers[1].limit);
    EXPECT_FLOAT_EQ(std::get<FishData>(level->layers[1].enemies[0]).scale, 1.2f);
}

TEST(LevelLoaderTest, NamedSpawnTablesComeFromTheSharedFolder) {
    std::vector<LevelError> errors;
    auto level = LevelLoader::LoadFile(FIXTURES + "ok_move_named_tables.json", errors);
    ASSERT_TRUE(level) << Dump(errors);
    EXPECT_EQ(level->mode, Mode::MoveCarnage);
    EXPECT_FLOAT_EQ(level->hungerTime, 12.5f);
    ASSERT_EQ(level->spawners.enemies.size(), 1u);
    // The level file gives just a table name; by now it has been replaced with the table's
    // contents, and the name is kept beside them.
    const EnemySpawnData& fish = level->spawners.enemies[0].spawnData;
    EXPECT_EQ(fish.name, "default");
    ASSERT_FALSE(fish.spawnRates.empty());
    EXPECT_EQ(fish.spawnRates[0].rates.size(), 4u);
    const ItemSpawnData& items = level->spawners.items[0].spawnData;
    EXPECT_EQ(items.name, "items_default");
    EXPECT_FALSE(items.itemRates.empty());
    EXPECT_GT(items.period, 0);
    EXPECT_EQ(level->spawners.bombs[0].direction, ItemDirection::Down);
    EXPECT_FALSE(level->spawners.bombs[0].isSlow);
}

TEST(LevelLoaderTest, ReportsEveryErrorOfAFileWithItsPathAndReason) {
    std::vector<LevelError> errors;
    EXPECT_FALSE(LevelLoader::LoadFile(FIXTURES + "bad_many.json", errors));
    SCOPED_TRACE(Dump(errors));
    // A fault inside a level is reported against the path as it was passed to LoadFile.
    for (const LevelError& e : errors) EXPECT_EQ(e.file, FIXTURES + "bad_many.json");
    EXPECT_TRUE(HasError(errors, "miniMode", "unknown value \"Classic9\""));
    EXPECT_TRUE(HasError(errors, "hungerTime", "must be greater than 0"));
    EXPECT_TRUE(HasError(errors, "player.point", "expected an integer"));
    EXPECT_TRUE(HasError(errors, "layers[0].enemies[1].id", "already used at layers[0].enemies[0].id"));
    EXPECT_TRUE(HasError(errors, "layers[0].enemies[1].point", "expected an integer, got 1.5"));
    EXPECT_TRUE(HasError(errors, "layers[1].enemies[0].colour", "unknown field"));
    EXPECT_TRUE(HasError(errors, "layers[2].enemies[0].position", "expected [x, y]"));
    // Seven errors for the seven checks above: one bad field must not set off further errors, nor
    // hide those in later layers.
    EXPECT_EQ(errors.size(), 7u);
}

TEST(LevelLoaderTest, MessageNamesFilePathAndReason) {
    LevelError e{"levels/a.json", "layers[2].enemies[0].point", "must be at least 0 (is -1)"};
    EXPECT_EQ(e.ToString(), "levels/a.json: layers[2].enemies[0].point: must be at least 0 (is -1)");
    // An error about the file as a whole has no path, and its separator is dropped with it, so no
    // doubled colon appears.
    EXPECT_EQ((LevelError{"a.json", "", "not valid JSON"}).ToString(), "a.json: not valid JSON");
}

TEST(LevelLoaderTest, SyntaxErrorsAndUnreadableFilesAreReportedNotThrown) {
    std::vector<LevelError> errors;
    EXPECT_FALSE(LevelLoader::LoadFile(FIXTURES + "bad_syntax.json", errors));
    // Broken syntax leaves no fields to examine, so it yields one error and not a list of missing
    // fields.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].reason.find("not valid JSON"), std::string::npos);
    EXPECT_NE(errors[0].reason.find("line"), std::string::npos);

    errors.clear();
    EXPECT_FALSE(LevelLoader::LoadFile(FIXTURES + "no_such_level.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].reason.find("cannot read"), std::string::npos);

    // This is valid JSON, but a level has to be an object, so an array must be reported too.
    EXPECT_FALSE(ErrorsOf("[1, 2]").empty());
    EXPECT_FALSE(ErrorsOf("").empty());
}

// A level text with one mistake, and the path and part of the reason expected for it. The pointers
// are not copied, so they must refer to string literals, which outlive the registration of the
// tests.
struct BadCase {
    const char* text;
    const char* path;
    const char* reason;
};

// Needs no set-up of its own; the class exists to tie the BadCase values to the test below.
class LevelLoaderBadFieldTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelLoaderBadFieldTest, NamesTheField) {
    auto errors = ErrorsOf(GetParam().text);
    // Other errors are allowed beside the expected one, and the dump lists them all when it is
    // absent.
    EXPECT_TRUE(HasError(errors, GetParam().path, GetParam().reason)) << Dump(errors);
}

// Supplies the two required fields, so that a case shows just its own mistake. The parts are
// joined as adjacent string literals, so body must be a literal too, with its quotes escaped and
// no comma at either end. The first two cases below are written out in full because they leave one
// of these fields out.
#define LEVEL(body) "{ \"mode\": \"Move\", \"miniMode\": \"Classic1\", " body " }"

// The function at the end builds each test's name from path and reason, and gtest needs names
// unique within the suite, so a new row must differ in one of the two. The 3000000000 row is a
// whole number but above 2147483647, the largest 32-bit int, so it fails on range and not on type.
// The rows that repeat a key expect an error instead of one value quietly winning.
INSTANTIATE_TEST_SUITE_P(
    Fields, LevelLoaderBadFieldTest,
    ::testing::Values(
        BadCase{"{ \"miniMode\": \"Classic1\" }", "mode", "missing required field"},
        BadCase{"{ \"mode\": \"Move\" }", "miniMode", "missing required field"},
        BadCase{LEVEL("\"isTutor\": 1"), "isTutor", "expected true or false"},
        BadCase{LEVEL("\"pointScale\": [10, \"x\"]"), "pointScale[1]", "expected an integer"},
        BadCase{LEVEL("\"cameraZone\": { \"center\": [0, 0], \"size\": [0, 3] }"), "cameraZone.size",
                "greater than 0"},
        BadCase{LEVEL("\"player\": { \"trailNum\": -2 }"), "player.trailNum", "must be at least -1"},
        BadCase{LEVEL("\"player\": { \"point\": 3000000000 }"), "player.point", "out of range"},
        BadCase{LEVEL("\"layers\": [ { \"enemies\": [ { \"position\": [0, 0] } ] } ]"),
                "layers[0].enemies[0].kind", "missing required field"},
        BadCase{LEVEL("\"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", \"role\": \"BOSS\" } ] } ]"),
                "layers[0].enemies[0].role", "cannot be the boss"},
        BadCase{LEVEL("\"layers\": [ { \"enemies\": [ { \"kind\": \"fish\", \"indicator\": {} } ] } ]"),
                "layers[0].enemies[0].indicator", "only the boss"},
        BadCase{LEVEL("\"layers\": [ { \"limit\": { \"chain\": { \"links\": 0 } } } ]"),
                "layers[0].limit.chain.links", "between 1 and 100"},
        BadCase{LEVEL("\"boss\": { \"role\": \"NORMAL\" }"), "boss.role", "must have role BOSS"},
        BadCase{LEVEL("\"boss\": { \"kind\": \"pearl\" }"), "boss.kind", "not allowed here"},
        BadCase{LEVEL("\"pearlParent\": [ { \"kind\": \"fish\" } ]"), "pearlParent[0].kind", "only pearls"},
        BadCase{LEVEL("\"hazards\": [ { \"kind\": \"boost\" } ]"), "hazards[0].kind", "poison or bomb"},
        BadCase{LEVEL("\"hazards\": [ { \"kind\": \"poison\", \"damePerSec\": -1 } ]"),
                "hazards[0].damePerSec", "at least 0"},
        BadCase{
            LEVEL(
                "\"layers\": [ { \"enemies\": [ { \"kind\": \"scroll\", \"damagedEnemies\": [ {} ] } ] } ]"),
            "layers[0].enemies[0].damagedEnemies[0].target", "missing required field"},
        BadCase{LEVEL("\"spawners\": { \"enemies\": [ { \"direction\": \"Up\" } ] }"),
                "spawners.enemies[0].direction", "expected one of Left, Right"},
        BadCase{LEVEL("\"spawners\": { \"enemies\": [ { \"rate\": 0 } ] }"), "spawners.enemies[0].rate",
                "greater than 0"},
        BadCase{LEVEL("\"spawners\": { \"enemies\": [ { \"spawnData\": { \"spawnRates\": "
                      "[ { \"time\": 5, \"rates\": [0.5, 1.5] } ] } } ] }"),
                "spawners.enemies[0].spawnData.spawnRates[0].rates[1]", "between 0 and 1"},
        BadCase{LEVEL("\"spawners\": { \"enemies\": [ { \"spawnData\": \"../../etc/passwd\" } ] }"),
                "spawners.enemies[0].spawnData", "not a spawn table name"},
        BadCase{LEVEL("\"spawners\": { \"enemies\": [ { \"spawnData\": \"no_such_table\" } ] }"),
                "spawners.enemies[0].spawnData", "no spawn table named \"no_such_table\""},
        BadCase{LEVEL("\"spawners\": { \"items\": [ { \"spawnData\": { \"period\": 2, \"itemRates\": "
                      "[ { \"rate\": 0.2, \"itemType\": \"BoostMax\" } ] } } ] }"),
                "spawners.items[0].spawnData.itemRates[0].itemType", "unknown value \"BoostMax\""},
        BadCase{LEVEL("\"spawners\": { \"lasers\": [] }"), "spawners.lasers", "unknown field"},
        BadCase{LEVEL("\"isTutor\": true, \"isTutor\": false"), "isTutor", "given twice"},
        BadCase{LEVEL("\"layers\": [ {}, { \"enemies\": [ { \"kind\": \"fish\" }, "
                      "{ \"kind\": \"fish\", \"point\": 1, \"point\": 2 } ] } ]"),
                "layers[1].enemies[1].point", "given twice"}),
    [](const auto& info) { return CaseName::Of(info.param.path, info.param.reason); });

TEST(LevelLoaderTest, BossTakesItsRoleAndIndicator) {
    LevelData level;
    auto errors = ErrorsOf(
        LEVEL("\"boss\": { \"id\": \"b\", \"point\": 90, \"indicator\": { \"endPos\": [3, 1] } }"), &level);
    ASSERT_TRUE(errors.empty()) << Dump(errors);
    ASSERT_TRUE(level.boss);
    // The text gives no role, so BOSS is filled in from the place where the fish stands; the table
    // above shows that writing NORMAL there is refused.
    EXPECT_EQ(level.boss->role, ROLE::BOSS);
    ASSERT_TRUE(level.boss->indicator);
    EXPECT_EQ(level.boss->indicator->endPos, (engine::Vec2{3, 1}));
    // Only endPos was given, so true is the default for isMove.
    EXPECT_TRUE(level.boss->indicator->isMove);
}

TEST(LevelLoaderTest, SharedTableErrorsNameTheTableFile) {
    EnemySpawnData table;
    std::vector<LevelError> errors;
    // A shared table is parsed on its own, so error paths start at the table's root:
    // spawnRates[0].time, without the spawners.enemies[0].spawnData in front that an inline table
    // has.
    EXPECT_FALSE(LevelLoader::ParseEnemySpawnTable(
        "{ \"spawnRates\": [ { \"time\": -1, \"rates\": [0.2] } ] }", "spawn/x.json", table, errors));
    // The rate of 0.2 lies between 0 and 1, so the negative time is the one mistake.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "spawn/x.json");
    EXPECT_EQ(errors[0].path, "spawnRates[0].time");

    EXPECT_TRUE(SpawnTables::IsValidName("items_default"));
    EXPECT_FALSE(SpawnTables::IsValidName(""));
    // A name with a slash, or made of dots, would be a path and not the name of a table in the
    // shared folder.
    EXPECT_FALSE(SpawnTables::IsValidName("a/b"));
    EXPECT_FALSE(SpawnTables::IsValidName(".."));
}

TEST(LevelLoaderTest, MissRateIsWhatTheRowsLeave) {
    ItemSpawnData table;
    table.itemRates = {{0.3f, ItemType::BoostAdd, 0.1f, 0.2f}, {0.2f, ItemType::DecreaseDiv, 2, 3}};
    // The first number of each row is its rate: 1 - (0.3 + 0.2) = 0.5 is left for no item. The
    // tolerance is there because 0.3 and 0.2 have no exact float form.
    EXPECT_NEAR(table.GetMissRate(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace reefbite
