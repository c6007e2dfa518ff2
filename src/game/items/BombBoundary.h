#pragma once
// The slow-motion zone around a bomb (the bomb's "Boundary" child, tagged "BombBoundary"). The player
// fish slows the game to a fifth when it swims in unshielded; the bomb's explosion puts time back to
// normal. A fish that swerves out again, or a bomb that drifts away from it, must not leave the game
// in slow motion: leaving the zone of a bomb that has not gone off puts time back as well.
#include "engine/core/Component.h"

namespace reefbite {

class BombBoundary : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    /// The bomb left play with the fish still inside.
    void OnDisable() override;
    bool IsPlayerInside() const { return playerInside_; }

private:
    void Release();
    bool playerInside_ = false;
};

}  // namespace reefbite
