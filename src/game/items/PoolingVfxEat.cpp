/*
 * Adds one object to the pool, the fight cloud, held outside the list that lends out bursts.
 */
#include "game/items/PoolingVfxEat.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace reefbite {

void PoolingVfxEat::Awake() {
    EffectPool::Awake();
    if (!vfxFight) return;
    std::vector<engine::GameObject*> one;
    FillPool(*vfxFight, 1, one);
    fightCloud_ = one.front();
    vfxFight.reset();
}

}  // namespace reefbite
