#pragma once
// Proves a stay level winnable: a search over the order of taps, played out as the game plays them.
// Each tap dashes the player's fish in a straight line to a fish or item of the current layer (or an
// item left on an earlier one), touching whatever lies on the way; fish smaller than the player are
// eaten, others eat it; boosts, decreases and scrolls act as in play; a layer opens when the one
// before it has no fish left (after its pan, and its chain break); hunger empties between bites.
// Positions already found lost are remembered, so every level is settled in well under a second.
#include <string>
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

struct StayProof {
    bool winnable = false;
    /// The winning taps, in order (an entity's id, else its path in the file).
    std::vector<std::string> taps;
    /// Why no order wins, when none does.
    std::string reason;
    /// Positions the search looked at.
    size_t positions = 0;
};

class StaySolver {
public:
    /// The search stops (and says so) after this many positions.
    static constexpr size_t MAX_POSITIONS = 1000000;
    /// Most entities a level may hold for the search.
    static constexpr size_t MAX_ENTITIES = 128;
    /// Seconds a player takes to see and tap the next target; counted against hunger and timed powers.
    static constexpr float TAP_TIME = 0.3f;

    static StayProof Solve(const LevelData& level);
    /// Appends a problem when `level` is a stay level that no order of taps wins.
    static void Check(const LevelData& level, std::vector<LevelError>& errors);
};

}  // namespace reefbite
