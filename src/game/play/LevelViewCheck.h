#pragma once
// Checks of what the player sees: in a stay level every placed fish and item is on screen, clear of
// the HUD strips shown in that mode (the hunger bar included), while its layer is played, no two
// points labels on screen together overlap, no two fish are drawn over each other where they start, and a
// layer pan never leaves the player's fish off screen; in a move level every spawner's lane crosses the
// camera zone (a fish or item that never enters it would never leave it either, and so never return to its
// pool).
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class LevelViewCheck {
public:
    /// Appends every problem of `level`.
    static void Check(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckStayScreens(const LevelData& level, std::vector<LevelError>& errors);
    /// Points labels of placed fish on screen together never cover each other.
    static void CheckLabels(const LevelData& level, std::vector<LevelError>& errors);
    /// The drawn bodies of placed fish (and of the player's fish) do not overlap where they start:
    /// fish drawn over each other read as one, and the wrong one gets the tap.
    static void CheckBodies(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckLanes(const LevelData& level, std::vector<LevelError>& errors);
};

}  // namespace reefbite
