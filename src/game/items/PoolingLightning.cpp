/*
 * Fills two separate pools at creation, the second only when it has a template.
 */
#include "game/items/PoolingLightning.h"

#include "engine/core/Template.h"

namespace reefbite {

void PoolingLightning::Awake() {
    EffectPool<PoolingLightning>::Awake();
    pooledLightBalls.clear();
    if (lightBallToPool) FillPool(*lightBallToPool, amountLightBall, pooledLightBalls);
}

}  // namespace reefbite
