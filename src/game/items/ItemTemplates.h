#pragma once
// Templates of the pickups and of the boost and decrease spawner, as the level builder places them:
//
//   "Boost" / "Decrease"   tag "Boost" / "Decrease", circle trigger, the item's look, BoostItem or
//                          DecreaseItem, the level entry (LevelEntity)
//     "TextCoef"           the coefficient label
//     "Shine"              (boosts) the shine of a mutant, hidden on normal boosts
//   "Pearl"                tag "Pearl", circle trigger, the shell look, PearlItem, the level entry
//     "TextPearl"          the pearl's worth
//   "ItemCarrier"          what an item spawner pools: a small trigger on layer 2 (never tapped) with
//                          ItemToPool; the spawned item becomes its only child
//   spawner                PoolingItems and its spawn-area box on a level's "ItemSpawner i"
#include <memory>

#include "engine/core/Template.h"
#include "game/play/LevelData.h"

namespace reefbite {

class ItemTemplates {
public:
    static constexpr float ITEM_RADIUS = 0.35f;

    static std::shared_ptr<engine::Template> Boost(const BoostData& data);
    static std::shared_ptr<engine::Template> Decrease(const DecreaseData& data);
    static std::shared_ptr<engine::Template> Pearl(const PearlData& data);
    /// The empty carrier an item spawner pools.
    static std::shared_ptr<engine::Template> Carrier();
    /// Puts the spawner on a level's spawner place.
    static void AddItemSpawner(engine::Template& place, const ItemSpawnerData& data);
};

}  // namespace reefbite
