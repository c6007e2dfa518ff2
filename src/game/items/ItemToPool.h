#pragma once
// Sends a spawned object back to its pool when it drifts out of what the camera shows: when the
// "CameraZone" collider leaves the object's trigger, the object deactivates itself.
#include "engine/core/Component.h"

namespace reefbite {

class ItemToPool : public engine::Component {
public:
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace reefbite
