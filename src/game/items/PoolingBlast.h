#pragma once
// The scene's pool of the blast rings of exploding bombs.
#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingBlast : public EffectPool<PoolingBlast> {
public:
    /// A free one, or none when all are in use (the caller then shows no effect).
    engine::GameObject* GetPooledBlast() const { return GetPooledObject(); }
};

}  // namespace reefbite
