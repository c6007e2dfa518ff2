#pragma once
// The shop screen's UI: a cream panel with the page headers (fish, hats), a grid of cells per page,
// the button to the other page and the close button, over a dim backdrop that also closes the shop.
#include "engine/core/Math.h"
#include "shop/ItemShop.h"

namespace engine {
class GameObject;
}

namespace reefbite {

class ShopManager;

class ShopView {
public:
    /// Builds the screen under `dialogShop` and the backdrop on `backgroundShop`, filling the
    /// manager's fields.
    static void Build(ShopManager& shop, engine::GameObject* dialogShop, engine::GameObject* backgroundShop);
    /// One cell for page `type` at grid index `index` under `list`; its icon holds a placeholder child.
    static ItemShop* BuildCell(engine::GameObject* list, ItemShop::ItemType type, int index);
    /// Gives a hat cell the two looks of hat `hat` (false when the hat has no picture).
    static bool DressHatCell(ItemShop& cell, int hat);
};

}  // namespace reefbite
