#pragma once
// The scene's pool of floating point labels (the gain that flies into the player's points label) and,
// beside it, as many slash marks (the strike over the label when a pickup changes the points).
#include <memory>
#include <vector>

#include "game/items/EffectPool.h"

namespace reefbite {

class PoolingPoint : public EffectPool<PoolingPoint> {
public:
    std::shared_ptr<const engine::Template> slashToPool;
    std::vector<engine::GameObject*> pooledSlashes;

    /// The point labels, then amountToPool slashes.
    void Awake() override;
    /// Stops the flight of every point label in use.
    void OnDestroy() override;

    engine::GameObject* GetPooledPoint() const { return GetPooledObject(); }
    /// The first free slash of the whole list, or none.
    engine::GameObject* GetPooledSlash() const;
};

}  // namespace reefbite
