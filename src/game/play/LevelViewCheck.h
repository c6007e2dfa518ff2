#pragma once
// Checks of what the player sees: in a stay level every placed fish and item is on screen, clear of
// the HUD, while its layer is played, and a layer pan never leaves the player's fish off screen; in
// a move level every spawner's lane crosses the camera zone (a fish or item that never enters it
// would never leave it either, and so never return to its pool).
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class LevelViewCheck {
public:
    /// Appends every problem of `level`.
    static void Check(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckStayScreens(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckLanes(const LevelData& level, std::vector<LevelError>& errors);
};

}  // namespace reefbite
