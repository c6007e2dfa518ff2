#pragma once
// The bomb spawner of a move level: drifts bombs through the level (see DriftSpawner).
#include "game/items/DriftSpawner.h"

namespace reefbite {

class PoolingBomb : public DriftSpawner {
public:
    /// A free bomb, or none.
    engine::GameObject* GetPooledBomb() const { return GetPooledObject(); }
};

}  // namespace reefbite
