/*
 * Fills two lists at creation, labels and slashes, and ends the tweens of active labels before the
 * pool goes.
 */
#include "game/items/PoolingPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

namespace reefbite {

void PoolingPoint::Awake() {
    EffectPool::Awake();
    pooledSlashes.clear();
    if (slashToPool) FillPool(*slashToPool, amountToPool, pooledSlashes);
}

void PoolingPoint::OnDestroy() {
    for (engine::GameObject* g : pooledObjects)
        if (g && g->activeSelf()) engine::DOKill(g->transform());
    EffectPool::OnDestroy();
}

// The list's own size is the limit, so a later change of amountToPool does not affect slashes.
engine::GameObject* PoolingPoint::GetPooledSlash() const {
    return FirstFree(pooledSlashes, static_cast<int>(pooledSlashes.size()));
}

}  // namespace reefbite
