#pragma once
// The shop screen: a page of fish skins and a page of hats built from the catalogue, their cells kept
// in step with what the player owns and wears, and the badges that count what the player can afford.
#include <vector>

#include "data/ShopCatalogue.h"
#include "engine/core/Component.h"
#include "ui/ShopDoor.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class ItemShop;

class ShopManager : public engine::Component, public ShopDoor {
public:
    enum class ShopType { Fish = 0, Hat = 1 };

    static inline ShopManager* instance = nullptr;
    static constexpr int MAX_ITEM = ShopCatalogue::MAX_ITEM;
    static constexpr int MAX_FISH = ShopCatalogue::MAX_FISH;
    static constexpr int MAX_HAT = ShopCatalogue::MAX_HAT;
    static constexpr int MAX_TRAIL = ShopCatalogue::MAX_TRAIL;

    engine::GameObject* itemFishList = nullptr;
    engine::GameObject* itemHatList = nullptr;
    engine::ui::Button *btnClose = nullptr, *backgroundClose = nullptr, *btnFish = nullptr, *btnHat = nullptr;
    engine::GameObject* btnFishPage = nullptr;
    engine::GameObject* btnHatPage = nullptr;
    /// The catalogue (the game's current one unless a test gives another).
    const ShopCatalogue* shopDatas = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::GameObject* noticeFish = nullptr;
    engine::GameObject* noticeHat = nullptr;
    engine::ui::Text* textFishNotice = nullptr;
    engine::ui::Text* textHatNotice = nullptr;
    engine::GameObject* viewFish = nullptr;
    engine::GameObject* viewHat = nullptr;
    /// The marks on the page headers of the page shown.
    engine::GameObject* tabFishOn = nullptr;
    engine::GameObject* tabHatOn = nullptr;
    ShopType _shopType = ShopType::Fish;
    /// "Not enough pearls" with how to earn more, shown for a moment after a refused purchase.
    engine::GameObject* noticeNoPearls = nullptr;

    std::vector<ItemShop*> fishItems, hatItems;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Builds the cells of both pages (once, when the shop first opens) and sets them up.
    void InitItems();
    void InitShopFish();
    void InitShopHat();
    void OpenShopFish();
    void OpenShopHat();
    /// Refreshes every cell of the page shown and marks cell `id` as worn.
    void ItemChoose(int id);
    void NoticeShop() override;
    void CheckButton() override {}
    void OpenLastPage() override;
    /// Frames `cell` alone on its page (the worn item keeps its tick).
    void HighlightOnly(ItemShop* cell);
    /// A purchase the balance does not cover: the cell shakes, a sound plays and the note shows.
    void NotEnoughPearls(ItemShop& cell);

    const ShopCatalogue& Catalogue() const { return shopDatas ? *shopDatas : ShopCatalogue::Current(); }

private:
    void OpenPage(ShopType type);
    engine::Routine ShowNoticeNoPearls();
    engine::RoutineHandle noticeNoPearlsIE;
    bool cellsBuilt_ = false;
    std::vector<ItemShop*>& Page() { return _shopType == ShopType::Fish ? fishItems : hatItems; }
};

}  // namespace reefbite
