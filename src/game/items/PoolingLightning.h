#pragma once
// The scene's pool of the black scroll's lightning: bolts (the base pool) and the light balls that
// glow on a scroll while its lightning charges. Both deactivate themselves when they have played.
#include <memory>
#include <vector>

#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingLightning : public EffectPool<PoolingLightning> {
public:
    /// How many light balls the pool keeps.
    int amountLightBall = 5;
    std::vector<engine::GameObject*> pooledLightBalls;
    std::shared_ptr<const engine::Template> lightBallToPool;

    /// Publishes the pool and fills it with bolts, then with light balls.
    void Awake() override;
    /// A free bolt, or none.
    engine::GameObject* GetPooledLightning() const { return GetPooledObject(); }
    /// A free light ball among the first amountLightBall, or none.
    engine::GameObject* GetPooledLightBall() const { return FirstFree(pooledLightBalls, amountLightBall); }
};

}  // namespace reefbite
