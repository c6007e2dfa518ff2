#pragma once
// Which level template a saved level number plays, and what the level is called.
//
// In the normal game mode levels 0..53 are the numbered templates; from 54 on the game cycles through
// the 31 loop levels by the loop arithmetic: jump := L div 31, x := L, repeat x := (x mod 31) + jump
// until x < 31. That repetition only ends while jump is below 31 (up to level 960); from level 961 on
// the jump is taken modulo 31, so the whole pattern repeats every 31 x 31 = 961 levels and level 961
// starts the cycle again at loop level 0 (a jump below 31 is unchanged, so levels up to 960 keep their
// loop levels). In the survival mode the level number indexes the survival list, wrapped by its length.
#include <string>

#include "data/DataGame.h"

namespace reefbite {

/// The catalogue list a level is taken from.
enum class LevelList { None = 0, Levels = 1, LoopLevels = 2, LoopNewLevels = 3 };

/// A catalogue list and the index passed to its lookup.
struct LevelChoice {
    LevelList list = LevelList::None;
    int index = -1;
    bool operator==(const LevelChoice&) const = default;
};

class LoopLevels {
public:
    /// Levels 0..MAX_LEVEL-1 are numbered templates.
    static constexpr int MAX_LEVEL = 54;
    /// Number of loop levels the loop arithmetic cycles through.
    static constexpr int MAX_LOOPLEVEL = 31;

    /// The loop arithmetic with explicit values: x := curLevel, repeat x := (x mod maxLoop) + jump
    /// until x < maxLoop. A jump of maxLoop or more is first taken modulo maxLoop (so it always ends);
    /// a negative level or jump counts as 0; maxLoop of 0 or less gives 0.
    static int GetLoopIndex(int curLevel, int maxLoop, int jump);
    /// The loop index of saved level `level` (54 -> 24, 61 -> 1, 124 -> 4, 960 -> 30, 961 -> 0).
    static int LoopIndexFor(int level);
    /// The list and index the play controller takes the template of saved level `level` from: numbered
    /// below MAX_LEVEL, else loop (Normal); the survival list with the level itself as index (Testing;
    /// the catalogue wraps it). Any other game mode value: no list.
    static LevelChoice Choose(GameMode gameMode, int level);
    /// The level's index in the list it came from (the play controller's levelNum).
    static int LevelNumFor(GameMode gameMode, int level);
    /// "Level " followed by the saved level number: the name of the live level object.
    static std::string LevelName(int level);
};

}  // namespace reefbite
