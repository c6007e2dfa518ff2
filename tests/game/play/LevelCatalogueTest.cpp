/*
 * Checks the list of level files: loading it, looking entries up by index, wrapping the survival
 * list and reporting what is wrong with a broken list. Loading and checking are two stages: Load,
 * LoadFile or Parse read the catalogue itself, and LevelValidator::CheckCatalogue then judges list
 * lengths and the level files behind the names. Both append to a list of errors that the caller
 * owns, so a test clears it when it wants one stage's findings alone.
 */
#include "game/play/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/play/LevelValidator.h"
#include "game/play/LoopLevels.h"

namespace reefbite {
namespace {

const std::string FIXTURES = std::string(REEFBITE_FIXTURES) + "/levels/";

// The path must match exactly but the reason only in part, so a message can gain detail, such as a
// count, without breaking the tests.
bool HasError(const std::vector<LevelError>& errors, const std::string& path, const std::string& reasonPart) {
    return std::any_of(errors.begin(), errors.end(), [&](const LevelError& e) {
        return e.path == path && e.reason.find(reasonPart) != std::string::npos;
    });
}

/// Silences the error log for the scope (a broken level file is logged when first looked up).
struct QuietLog {
    // Both the sink and the flag are global to the engine. Undoing them in the destructor covers a
    // test that leaves early on a failed ASSERT, so later tests keep their logging.
    QuietLog() {
        engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
        was = engine::Debug::logEnabled;
        engine::Debug::logEnabled = false;
    }
    ~QuietLog() {
        engine::Debug::logEnabled = was;
        engine::Debug::SetSink({});
    }
    bool was = true;
};

TEST(LevelCatalogueTest, TheGamesCatalogueLoadsAndEverySampleLevelPassesTheChecks) {
    LevelCatalogue catalogue;
    std::vector<LevelError> errors;
    ASSERT_TRUE(catalogue.Load(errors)) << FormatErrors(errors);
    EXPECT_EQ(catalogue.levels.size(), static_cast<size_t>(LoopLevels::MAX_LEVEL));
    EXPECT_EQ(catalogue.loopLevels.size(), static_cast<size_t>(LoopLevels::MAX_LOOPLEVEL));
    EXPECT_GE(catalogue.loopNewLevels.size(), 2u);
    EXPECT_GE(catalogue.trails.size(), static_cast<size_t>(LevelValidator::MIN_TRAILS));

    // The list from Load is passed on uncleared, so the check below covers the findings of both
    // stages.
    LevelValidator::CheckCatalogue(catalogue, "catalogue.json", errors);
    EXPECT_TRUE(errors.empty()) << FormatErrors(errors);

    // Every mode the game plays is among the samples.
    std::set<std::pair<Mode, MiniMode>> kinds;
    bool tutor = false, chains = false;
    for (int i = 0; i < LoopLevels::MAX_LEVEL; ++i) {
        const LevelData* level = catalogue.GetLevel(i);
        ASSERT_NE(level, nullptr) << i;
        // The mode and mini mode are kept as a pair, because Boss under Move, for example, says
        // nothing about Boss under another mode.
        kinds.insert({level->mode, level->miniMode});
        tutor = tutor || level->isTutor;
        chains = chains || level->isChains;
    }
    EXPECT_TRUE(tutor);
    EXPECT_TRUE(chains);
    for (auto kind :
         {std::pair{Mode::Stay, MiniMode::Classic1}, std::pair{Mode::StayCarnage, MiniMode::Classic1},
          std::pair{Mode::Move, MiniMode::Classic1}, std::pair{Mode::Move, MiniMode::Classic2},
          std::pair{Mode::Move, MiniMode::Boss}, std::pair{Mode::MoveNight, MiniMode::Classic1}})
        EXPECT_TRUE(kinds.count(kind)) << ToString(kind.first) << " " << ToString(kind.second);

    // Level 54 plays loop level 24, a real template.
    EXPECT_NE(catalogue.GetLoopLevel(LoopLevels::LoopIndexFor(54)), nullptr);
}

TEST(LevelCatalogueTest, LookupsOutsideTheListsYieldNothing) {
    LevelCatalogue catalogue;
    std::vector<LevelError> errors;
    ASSERT_TRUE(catalogue.Load(errors)) << FormatErrors(errors);
    // The list has 54 entries with indexes 0 to 53, so 54 is the first index past its end. Index
    // 31 is the same for the loop levels.
    EXPECT_EQ(catalogue.GetLevel(54), nullptr);
    EXPECT_EQ(catalogue.GetLevel(-1), nullptr);
    EXPECT_EQ(catalogue.GetLoopLevel(31), nullptr);
    EXPECT_EQ(catalogue.GetHorizontalMap(-1), nullptr);
    EXPECT_EQ(catalogue.GetVerticalMap(static_cast<int>(catalogue.verticalMaps.size())), nullptr);
    EXPECT_NE(catalogue.GetTrail(5), nullptr);
    EXPECT_EQ(catalogue.GetTrail(static_cast<int>(catalogue.trails.size())), nullptr);
    EXPECT_EQ(catalogue.GetTrail(-1), nullptr);
    // A name lookup has no null to return and answers with an empty string instead.
    EXPECT_EQ(catalogue.GetLevelName(54), "");
}

TEST(LevelCatalogueTest, SurvivalLevelsWrapByTheListLength) {
    LevelCatalogue catalogue;
    std::vector<LevelError> errors;
    const char* text = R"({ "levels": [], "loopLevels": [],
        "loopNewLevels": ["a.json", "b.json", "c.json", "d.json", "e.json"],
        "horizontalMaps": [], "verticalMaps": [], "trails": [] })";
    // Parsing succeeds without the five level files, as only their names and order matter in this
    // test.
    ASSERT_TRUE(catalogue.Parse(text, "c.json", errors)) << FormatErrors(errors);
    // Five entries: 12 mod 5 = 2, which is c.json.
    EXPECT_EQ(catalogue.WrapLoopNewIndex(12), 2);
    EXPECT_EQ(catalogue.GetLoopNewLevelName(12), "c.json");
    EXPECT_EQ(catalogue.GetLoopNewLevelName(4), "e.json");
    // A negative index wraps from the end, -1 to 4. The plain C++ remainder of -1 by 5 would be
    // -1, which is no valid index.
    EXPECT_EQ(catalogue.GetLoopNewLevelName(-1), "e.json");

    LevelCatalogue empty;
    ASSERT_TRUE(empty.Parse(R"({ "levels": [], "loopLevels": [], "loopNewLevels": [], "horizontalMaps": [],
        "verticalMaps": [], "trails": [] })",
                            "e.json", errors));
    // With an empty list there is no length to divide by, so the wrap answers -1 and the lookup
    // built on it yields null.
    EXPECT_EQ(empty.WrapLoopNewIndex(3), -1);
    EXPECT_EQ(empty.GetLoopNewLevel(3), nullptr);
}

TEST(LevelCatalogueTest, BrokenCatalogueReportsEveryProblem) {
    QuietLog quiet;
    LevelCatalogue catalogue;
    std::vector<LevelError> errors;
    std::string file = FIXTURES + "bad_catalogue.json";
    // A false result does not mean an empty catalogue: the readable parts are kept and used below.
    EXPECT_FALSE(catalogue.LoadFile(file, errors));
    EXPECT_TRUE(HasError(errors, "levels[1]", "not a level file name")) << FormatErrors(errors);

    // The readable entry still loads; the unsafe one is never opened.
    EXPECT_NE(catalogue.GetLevel(0), nullptr);
    EXPECT_EQ(catalogue.GetLevel(1), nullptr);

    // Cleared so that what follows can only come from the catalogue check.
    errors.clear();
    LevelValidator::CheckCatalogue(catalogue, file, errors);
    SCOPED_TRACE(FormatErrors(errors));
    EXPECT_TRUE(HasError(errors, "levels", "must list 54 entries (has 4)"));
    EXPECT_TRUE(HasError(errors, "loopLevels", "must list 31 entries (has 1)"));
    EXPECT_TRUE(HasError(errors, "loopNewLevels", "at least 1"));
    EXPECT_TRUE(HasError(errors, "trails", "at least 6"));
    // These two errors carry the level file's own name instead of the catalogue's, so they are
    // searched by e.file, which HasError does not look at.
    bool missing = false, broken = false;
    for (const auto& e : errors) {
        missing = missing ||
                  (e.file == FIXTURES + "missing.json" && e.reason.find("cannot read") != std::string::npos);
        broken = broken || (e.file == FIXTURES + "bad_many.json" && e.path == "miniMode");
    }
    EXPECT_TRUE(missing);
    EXPECT_TRUE(broken);
    // ok_stay_small is also a loop level, played from level 54 on, and has no background.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const LevelError& e) {
        return e.file == FIXTURES + "ok_stay_small.json" && e.path == "background";
    }));
}

TEST(LevelCatalogueTest, ALevelFileIsReadOnce) {
    LevelCatalogue catalogue;
    std::vector<LevelError> errors;
    ASSERT_TRUE(catalogue.Load(errors));
    const LevelData* a = catalogue.GetLevel(1);
    const LevelData* b = catalogue.GetLevelFile(catalogue.levels[1]);
    // Comparing addresses, not contents: the lookup by index and the lookup by file name must
    // share one loaded object.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace reefbite
