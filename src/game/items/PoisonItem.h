#pragma once
// A poison cloud placed in a level: while the player fish stays inside, it loses `damePerSec` points
// about once a second. The first tick comes about 0.2 seconds after the fish enters, so brushing
// the edge of a cloud costs nothing. A shielded fish, or a level already won, takes no damage.
#include "engine/core/Component.h"
#include "engine/core/Listed.h"
#include "engine/core/Ref.h"

namespace reefbite {

class PlayerController;

class PoisonItem : public engine::Component, public engine::Listed<PoisonItem> {
public:
    /// The damage timer, seconds; a tick falls when it reaches 1.
    float time = 0;
    /// The player fish is inside.
    bool isPoison = false;
    /// Points taken per damage tick.
    int damePerSec = 5;
    /// The fish inside, or none.
    engine::Ref<PlayerController> player;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    /// Advances the timer by the physics step and deals a tick when it is due.
    void FixedUpdate() override;
};

}  // namespace reefbite
