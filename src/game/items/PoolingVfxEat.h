#pragma once
// The scene's pool of eat bursts (one at each bite) and its single fight cloud (shown while the
// player fights the last fish of a stay level).
#include <memory>

#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingVfxEat : public EffectPool<PoolingVfxEat> {
public:
    /// The fight cloud's template until the pool is created, then null: the cloud itself is fightCloud.
    std::shared_ptr<const engine::Template> vfxFight;

    /// The eat bursts, then the one fight cloud, inactive.
    void Awake() override;

    engine::GameObject* GetPooledVfx() const { return GetPooledObject(); }
    /// The one fight cloud (null when the pool had no template for it).
    engine::GameObject* GetVfxFight() const { return fightCloud_; }

private:
    engine::GameObject* fightCloud_ = nullptr;
};

}  // namespace reefbite
