#pragma once
// Ends a pooled effect: every time its object is enabled it waits LIFETIME seconds of game time
// (so slow motion stretches it) and deactivates the object, which returns it to its pool.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace reefbite {

class DestroyVFX : public engine::Component {
public:
    static constexpr float LIFETIME = 2.5f;

    void OnEnable() override;

private:
    engine::Routine destroyAfter();
};

}  // namespace reefbite
