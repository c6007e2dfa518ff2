#pragma once
// The magic scroll spawner of a move level: drifts scrolls of one type through the level (see
// DriftSpawner), each readied for reuse and given the spawner's power duration.
#include "game/items/DriftSpawner.h"

namespace reefbite {

class PoolingScroll : public DriftSpawner {
public:
    /// The type of every scroll of this spawner.
    ScrollType scrollType = ScrollType::Blue;
    /// Seconds the power of a blue, red or yellow scroll lasts.
    float scrollTime = 8;

    /// A free scroll, or none.
    engine::GameObject* GetPooledScroll() const { return GetPooledObject(); }

protected:
    void PrepareSpawn(engine::GameObject& object) override;
};

}  // namespace reefbite
