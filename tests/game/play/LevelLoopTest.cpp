/*
 * Pins how a saved level number becomes a level list and an index within it. A table fixes the
 * results for hand-picked levels. Range tests compare levels 54 to 960 with a plain copy of the
 * repeated-modulo arithmetic, then check higher levels for their range and a period of 961. The
 * remaining tests cover the choice by game mode and the object's name.
 */
#include "game/play/LoopLevels.h"

#include <gtest/gtest.h>
#include "CaseName.h"

namespace reefbite {
namespace {

struct LoopCase {
    int level;
    int loopIndex;
};

class LevelLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LevelLoopTest, SavedLevelPlaysItsLoopLevel) {
    EXPECT_EQ(LoopLevels::LoopIndexFor(GetParam().level), GetParam().loopIndex);
    EXPECT_EQ(LoopLevels::Choose(GameMode::Normal, GetParam().level),
              (LevelChoice{LevelList::LoopLevels, GetParam().loopIndex}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelLoopTest,
    ::testing::Values(LoopCase{54, 24}, LoopCase{60, 30}, LoopCase{61, 1}, LoopCase{62, 2}, LoopCase{63, 3},
                      LoopCase{92, 3}, LoopCase{93, 3}, LoopCase{100, 10}, LoopCase{123, 5}, LoopCase{124, 4},
                      LoopCase{500, 20}, LoopCase{960, 30},
                      // From 961 on the cycle starts again: 5000 plays like 5000 - 5 x 961.
                      LoopCase{961, 0}, LoopCase{962, 1}, LoopCase{5000, 15}, LoopCase{5000 - 5 * 961, 15}),
    [](const auto& info) { return CaseName::Of("level", info.param.level); });

/// The loop arithmetic as the game has always run it; it ends only while the jump is below 31.
int OriginalLoopIndex(int level) {
    // For 61 the jump is 1: 61 % 31 + 1 = 31 is still too high, so a second pass gives 0 + 1 = 1.
    // From 961 on the jump is at least 31 and x could never drop below 31, so callers must stay at
    // 960 or less.
    int jump = level / 31, x = level;
    while (x >= 31) x = x % 31 + jump;
    return x;
}

TEST(LevelLoopRangeTest, LevelsUpTo960KeepTheirLoopLevels) {
    for (int level = 54; level <= 960; ++level)
        ASSERT_EQ(LoopLevels::LoopIndexFor(level), OriginalLoopIndex(level)) << "level " << level;
}

TEST(LevelLoopRangeTest, EveryHighLevelEndsInALoopLevel) {
    for (int level : {961, 991, 992, 1921, 1922, 29790, 29791, 1000000, 2147483647}) {
        int index = LoopLevels::LoopIndexFor(level);
        EXPECT_GE(index, 0) << level;
        EXPECT_LT(index, LoopLevels::MAX_LOOPLEVEL) << level;
        // level % 961 + 961 lands between 961 and 1921, so even INT_MAX is compared with a small
        // level at the same point of the cycle.
        EXPECT_EQ(index, LoopLevels::LoopIndexFor(level % 961 + 961)) << level;
    }
    EXPECT_EQ(LoopLevels::GetLoopIndex(5000, 31, 5000 / 31), 15);
    // A modulus of 0 must give 0 instead of a division by zero.
    EXPECT_EQ(LoopLevels::GetLoopIndex(40, 0, 1), 0);
}

TEST(LevelLoopRangeTest, ChoosesTheListByGameModeAndLevel) {
    EXPECT_EQ(LoopLevels::Choose(GameMode::Normal, 0), (LevelChoice{LevelList::Levels, 0}));
    EXPECT_EQ(LoopLevels::Choose(GameMode::Normal, 53), (LevelChoice{LevelList::Levels, 53}));
    EXPECT_EQ(LoopLevels::Choose(GameMode::Normal, 54), (LevelChoice{LevelList::LoopLevels, 24}));
    // Testing keeps 54 as the index, where Normal folds it to 24.
    EXPECT_EQ(LoopLevels::Choose(GameMode::Testing, 54), (LevelChoice{LevelList::LoopNewLevels, 54}));
    EXPECT_EQ(LoopLevels::Choose(static_cast<GameMode>(7), 3), LevelChoice{});
    EXPECT_EQ(LoopLevels::LevelNumFor(GameMode::Normal, 61), 1);
    EXPECT_EQ(LoopLevels::LevelNumFor(GameMode::Normal, 7), 7);
}

TEST(LevelLoopRangeTest, LevelObjectIsNamedAfterTheSavedNumber) {
    EXPECT_EQ(LoopLevels::LevelName(54), "Level 54");
    EXPECT_EQ(LoopLevels::LevelName(7), "Level 7");
}

}  // namespace
}  // namespace reefbite
