#pragma once
// The scene's pool of pearls flying to the pearl counter.
#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingPearls : public EffectPool<PoolingPearls> {
public:
    /// A free one, or none when all are in use (the caller then shows no effect).
    engine::GameObject* GetPooledPearls() const { return GetPooledObject(); }
};

}  // namespace reefbite
