#pragma once
// Stay levels: which fish or item to tap next. The fish dashes in a straight line to what is tapped
// and meets everything on the way: smaller fish and pickups are eaten, a fish that is not smaller
// catches it, a bomb blows it up. The planner searches the orders of taps through the layers that
// are left (each layer opens when its fish are gone) for one that eats every placed fish, collecting
// pearls and points on the way when it can; with no winning order in reach it takes the move that
// leaves the fish biggest.
#include <optional>
#include <vector>

#include "bot/SceneView.h"

namespace reefbite::bot {

class StayPlanner {
public:
    /// Search nodes one plan may visit; past it the best plan found so far is used.
    int budget = 20000;

    /// Index into `view.things` of the thing to tap now; nullopt when there is nothing worth tapping.
    std::optional<int> Next(const SceneView& view);
    /// The whole order of taps (indices into `view.things`) the last call settled on.
    const std::vector<int>& plan() const { return best_.order; }
    /// Whether that order eats every placed fish.
    bool planWins() const { return best_.wins; }

    /// What a dash from `from` to thing `target` meets, in order, and the state after it; exposed
    /// for the tests. `taken` marks things already gone; false when the dash ends the fish.
    struct State {
        engine::Vec2 pos;
        long long point = 0;
        int layer = 0;
        int carnageTurns = 0;
        int pearls = 0;
        std::vector<bool> taken;
    };
    static bool Dash(const SceneView& view, int target, State& s, float radius);

private:
    struct Result {
        bool wins = false;
        int pearls = 0;
        long long point = 0;
        std::vector<int> order;
    };
    void Search(const SceneView& view, State& s, std::vector<int>& order, int depth);
    bool Better(const Result& a, const Result& b) const;
    int FishLeft(const SceneView& view, const State& s, int layer) const;

    Result best_;
    int nodes_ = 0;
};

}  // namespace reefbite::bot
