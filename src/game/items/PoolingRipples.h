#pragma once
// The scene's pool of water ripples where the player fish is sent.
#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingRipples : public EffectPool<PoolingRipples> {
public:
    /// A free one, or none when all are in use (the caller then shows no effect).
    engine::GameObject* GetPooledRipple() const { return GetPooledObject(); }
};

}  // namespace reefbite
