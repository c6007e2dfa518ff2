#pragma once
// Proves a stay level winnable: the search over the order of taps (StaySearch) on the level as its
// file sets it out, the player's fish where it starts.
#include <string>
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"
#include "game/play/StaySearch.h"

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
    static constexpr size_t MAX_ENTITIES = StaySearch::MAX_PIECES;
    static constexpr float TAP_TIME = StaySearch::TAP_TIME;

    /// The level's board: every placed fish and item and every hazard, the player at its start.
    static StayBoard Board(const LevelData& level);
    static StayProof Solve(const LevelData& level);
    /// Appends a problem when `level` is a stay level that no order of taps wins.
    static void Check(const LevelData& level, std::vector<LevelError>& errors);
};

}  // namespace reefbite
