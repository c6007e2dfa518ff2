#pragma once
// Stay levels: which fish or item to tap next. The planner puts what the bot sees on a board and runs
// the game's own search over the order of taps (StaySearch, the one levelcheck proves levels with)
// from where the fish stands: the fish dashes in a straight line to what is tapped and meets
// everything on the way, a layer opens when its fish are gone, hunger and powers run on. It takes
// an order that eats every placed fish, picking up the most pearls it finds on the way; with no
// winning order in reach it takes the one that gets furthest.
#include <optional>
#include <vector>

#include "bot/SceneView.h"
#include "game/play/StaySearch.h"

namespace reefbite::bot {

class StayPlanner {
public:
    /// Search positions one plan may visit; past it the best plan found so far is used.
    size_t budget = 20000;

    /// Index into `view.things` of the thing to tap now; nullopt when there is nothing worth tapping.
    std::optional<int> Next(const SceneView& view);
    /// The whole order of taps (indices into `view.things`) the last call settled on.
    const std::vector<int>& plan() const { return plan_; }
    /// Whether that order eats every placed fish.
    bool planWins() const { return wins_; }

    /// The board of what `view` shows; `thingOf` gets the thing of each piece. Exposed for the tests.
    static StayBoard Board(const SceneView& view, std::vector<int>& thingOf);

private:
    std::vector<int> plan_;
    bool wins_ = false;
};

}  // namespace reefbite::bot
