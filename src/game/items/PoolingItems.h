#pragma once
// The boost and decrease spawner of a move level. Its pool holds empty carriers; each spawn draws a
// row of the spawn table (or a miss), puts a fresh boost or decrease of that row on the carrier,
// scaled to the player's points at that moment, and drifts the carrier through the level like the
// other item spawners do (see DriftSpawner). A carrier returns to the pool when it leaves the camera
// zone; its item, eaten or not, is replaced at the carrier's next trip.
#include <memory>

#include "game/items/DriftSpawner.h"
#include "game/play/LevelData.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace reefbite {

/// The item rate table of a spawner: `period` and the rows `itemRates`.
using ScriptableDataItemSpawn = ItemSpawnData;
using ItemRate = ItemRateData;

class PoolingItems : public DriftSpawner {
public:
    /// A BoostItem template and a DecreaseItem template.
    std::shared_ptr<const engine::Template> boost;
    std::shared_ptr<const engine::Template> decrease;
    ScriptableDataItemSpawn spawnData;
    /// The player's points, refreshed at every spawn.
    int playerPoint = 0;

    /// rate := 1 / spawnData.period, then the pool fills.
    void Awake() override;

    engine::GameObject* GetPooledItem() const { return GetPooledObject(); }
    /// Draws a row for the carrier `item` and puts that row's item on it; a miss leaves it empty.
    void SetSpawnItem(engine::GameObject* item);

    /// The row for a draw r in [0, 1]: the first whose running sum of rates is above r, -1 for the
    /// miss bucket (bound 1) that follows the rows; 0 when r is 1 and no bucket is above it.
    static int PickRow(float r, const ScriptableDataItemSpawn& data);

protected:
    void PrepareSpawn(engine::GameObject& carrier) override;

private:
    void SetItemType(engine::GameObject* item, int index, float mul);
};

}  // namespace reefbite
