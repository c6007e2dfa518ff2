#pragma once
// One cell of the shop: a fish skin or a hat with its look, name and price, and the buttons to buy it
// with pearls, buy it with a video, or wear it once owned. Looks: for sale for pearls (buy button,
// clickable when affordable), for sale by video, not for sale (lock), owned, and worn (the tick).
//
// Only owned items are worn: a tap on the picture of an item not owned points at its price instead,
// and a cell that is not owned always shows how it is bought. A purchase the balance does not cover
// is refused with a shake, a sound and a short note of how to earn more; it never grants the item.
#include "data/ShopCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class ItemShop : public engine::Component {
public:
    enum class ItemType { Fish = 0, Hat = 1 };

    Currency currency = Currency::Pearl;
    ItemType _itemType = ItemType::Fish;
    engine::ui::Text* txtName = nullptr;
    engine::GameObject* itemChoose = nullptr;
    engine::GameObject* btnLock = nullptr;
    engine::GameObject* tick = nullptr;
    /// "Tap to wear" on owned items that are not worn.
    engine::GameObject* equipHint = nullptr;
    int id = 0;
    int price = 0;
    engine::ui::Button* btnChoose = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* unlockedItem = nullptr;
    engine::GameObject* lockedItem = nullptr;
    engine::ui::Button* btnBuy = nullptr;
    engine::ui::Button* btnBuyAds = nullptr;
    engine::ui::Text* textPrice = nullptr;

    void Start() override;

    void SetCurrency(Currency type);
    void SetPrice(int p);
    void SetTextPrice();
    void SetTextName(const std::string& n);
    void SetItemChoose(bool active);
    /// Marks the cell as the worn item.
    void SetFinalChoose();
    void InitItem();
    /// The buy button takes taps exactly when the saved balance covers the price.
    void CheckPrice();
    /// Wears the item (nothing when it is worn already or not owned).
    void SetItem();
    /// Pays the price in pearls, owns the item and wears it. A balance short of the price buys
    /// nothing and tells the player so.
    void BuyItem();
    /// A tap on the cell's picture: wears an owned item, points at the price of one not owned.
    void Choose();
    /// Owns and wears the item after one finished rewarded video.
    void BuyItemAds();

    /// Saved ownership of this cell's item (1 owned).
    int Owned() const;
    /// The cell's place in its grid (a shake returns it there).
    engine::Vec3 homePosition();

private:
    bool hasHome_ = false;
    engine::Vec3 home_{};
    void AfterPurchase();
    /// Draws the eye to how the item is bought: the cell's frame and a bounce of its price.
    void ShowPrice();
};

}  // namespace reefbite
