/*
 * Turns a game mode and a saved level number into a catalogue list and index. Choose decides,
 * asking LoopIndexFor once the numbered levels run out, and LevelNumFor reads back its index.
 */
#include "game/play/LoopLevels.h"

namespace reefbite {

int LoopLevels::GetLoopIndex(int curLevel, int maxLoop, int jump) {
    if (maxLoop <= 0) return 0;
    if (curLevel < 0) curLevel = 0;
    if (jump < 0) jump = 0;
    // With jump < maxLoop every pass lowers x by maxLoop - jump, so this ends within maxLoop passes.
    jump %= maxLoop;
    // Level 61 comes with jump 1: 61 % 31 + 1 = 31 is still too big, then 31 % 31 + 1 = 1.
    int x = curLevel;
    while (x >= maxLoop) x = x % maxLoop + jump;
    return x;
}

int LoopLevels::LoopIndexFor(int level) {
    if (level < 0) level = 0;
    return GetLoopIndex(level, MAX_LOOPLEVEL, level / MAX_LOOPLEVEL);
}

LevelChoice LoopLevels::Choose(GameMode gameMode, int level) {
    switch (gameMode) {
        case GameMode::Normal:
            if (level < MAX_LEVEL) return {LevelList::Levels, level};
            return {LevelList::LoopLevels, LoopIndexFor(level)};
        case GameMode::Testing:
            return {LevelList::LoopNewLevels, level};
    }
    return {};
}

int LoopLevels::LevelNumFor(GameMode gameMode, int level) {
    return Choose(gameMode, level).index;
}

std::string LoopLevels::LevelName(int level) {
    return "Level " + std::to_string(level);
}

}  // namespace reefbite
