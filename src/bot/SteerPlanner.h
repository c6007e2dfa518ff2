#pragma once
// Move levels and survival: where to steer next. The planner tries a fan of headings and lengths
// (and keeping still), plays each forward for a second and a half with every fish and item going on
// as it has been moving, and scores what happens: caught by a fish that is not smaller or blown up
// counts against most, then poison and decreases; fish eaten (worth more the more the goal wants
// them), boosts, pearls and scrolls count for it. What the fish is left near at the end counts too,
// so it drifts towards prey it cannot reach yet and away from fish that would reach it.
#include <functional>

#include "bot/SceneView.h"

namespace reefbite::bot {

class SteerPlanner {
public:
    struct Choice {
        engine::Vec2 target;  ///< where to steer to (the fish's own position to keep still)
        bool still = true;
        float score = 0;
    };
    /// The best choice whose target `usable` accepts (a target under a HUD button cannot be
    /// tapped); with no `usable`, every target is.
    Choice Choose(const SceneView& view, const std::function<bool(engine::Vec2)>& usable = nullptr) const;
    /// The score of steering to `target` (exposed for the tests).
    float Score(const SceneView& view, engine::Vec2 target) const;

    float horizon = 1.6f;
    float step = 0.1f;
};

}  // namespace reefbite::bot
