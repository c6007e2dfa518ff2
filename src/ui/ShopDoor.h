#pragma once
// What the main home asks of the shop: show the page last open (fish or hats) and refresh the badges
// that count what the player can afford. The shop (shop/ShopManager) implements it and registers itself;
// the home never sees the shop's own classes.
namespace reefbite {

class ShopDoor {
public:
    /// The shop of the running game, or null.
    static inline ShopDoor* current = nullptr;

    virtual ~ShopDoor() = default;
    /// Opens the page last shown, its page button hidden and the other one shown.
    virtual void OpenLastPage() = 0;
    virtual void CheckButton() = 0;
    virtual void NoticeShop() = 0;
};

}  // namespace reefbite
