#pragma once
// The scene's pool of the souls that rise from fish killed by damage.
#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingFishSoul : public EffectPool<PoolingFishSoul> {
public:
    /// A free one, or none when all are in use (the caller then shows no effect).
    engine::GameObject* GetPooledFishSoul() const { return GetPooledObject(); }
};

}  // namespace reefbite
