/*
 * Drives the shop screen, from building its widgets to the note after a refused purchase. Awake
 * has ShopView lay out the dialog and store its nodes in this object; Start wires the remaining
 * buttons and asks for the shop to be closed. The cells come later: the first OpenPage builds them
 * through InitItems, and each OpenPage then refreshes the locks, the worn mark and the tabs and
 * views shown. _shopType decides which list Page() returns, so it must be set before ItemChoose or
 * HighlightOnly works on a page.
 */
#include "shop/ShopManager.h"

#include <string>

#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Visibility.h"
#include "shop/ItemShop.h"
#include "shop/ShopView.h"
#include "ui/CanvasManager.h"
#include "ui/FishIcon.h"
#include "ui/MainHome.h"

namespace reefbite {

namespace {

namespace ui = engine::ui;

// May be null; callers here then use 0 for the balance, the worn item and ownership.
DataGame* Data() {
    return DataGame::instance;
}

// Adds a tap handler that resolves the manager through its Ref on every tap, so a tap arriving
// after the manager is gone does nothing instead of using a dead pointer. A null button is
// skipped, which lets a partly built screen start.
template <class Fn>
void Bind(ui::Button* b, engine::Ref<ShopManager> self, Fn fn) {
    if (!b) return;
    b->AddListener([self, fn] {
        if (ShopManager* s = self.get()) fn(*s);
    });
}

void CloseShop() {
    if (MainHome* h = MainHome::instance) h->CloseShop();
}

}  // namespace

void ShopManager::Awake() {
    instance = this;
    ShopDoor::current = this;
    if (CanvasManager* c = CanvasManager::instance)
        ShopView::Build(*this, c->Ui("dialogShop"), c->Ui("backgroundShop"));
    Bind(btnFish, ref<ShopManager>(), [](ShopManager& s) { s.OpenShopFish(); });
    Bind(btnHat, ref<ShopManager>(), [](ShopManager& s) { s.OpenShopHat(); });
}

// Each pointer is cleared only while it still names this object, so a newer manager that has
// already registered in Awake keeps its place.
void ShopManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (ShopDoor::current == this) ShopDoor::current = nullptr;
}

void ShopManager::Start() {
    Bind(btnClose, ref<ShopManager>(), [](ShopManager&) { CloseShop(); });
    Bind(backgroundClose, ref<ShopManager>(), [](ShopManager&) { CloseShop(); });
    if (btnFishPage)
        Bind(btnFishPage->GetComponent<ui::Button>(), ref<ShopManager>(),
             [](ShopManager& s) { s.OpenShopFish(); });
    if (btnHatPage)
        Bind(btnHatPage->GetComponent<ui::Button>(), ref<ShopManager>(),
             [](ShopManager& s) { s.OpenShopHat(); });
    // The cells, a fish skin or a hat each, are built when the shop first opens (InitItems); until
    // then the page last shown is the one their first set-up leaves.
    _shopType = ShopType::Hat;
    CloseShop();
    // ShopView::Build left the alpha at 0, which keeps the dialog invisible until the close call
    // above has been made.
    if (canvasGroup) canvasGroup->alpha = 1;
}

void ShopManager::InitItems() {
    // Set before anything else because OpenShopFish and OpenShopHat below go through OpenPage,
    // which would otherwise call InitItems again without end.
    cellsBuilt_ = true;
    // Both pages get MAX_ITEM cells; InitShopFish and InitShopHat hide those beyond their own
    // limit or the end of the catalogue.
    for (int i = 0; i < MAX_ITEM; ++i) {
        if (itemFishList) fishItems.push_back(ShopView::BuildCell(itemFishList, ItemShop::ItemType::Fish, i));
        if (itemHatList) hatItems.push_back(ShopView::BuildCell(itemHatList, ItemShop::ItemType::Hat, i));
    }
    InitShopFish();
    OpenShopFish();
    InitShopHat();
    OpenShopHat();
    NoticeShop();
}

// A cell's index is its fish id. Running this again is possible, since the old look is removed
// before a new one is built.
void ShopManager::InitShopFish() {
    const ShopCatalogue& data = Catalogue();
    for (size_t f = 0; f < fishItems.size(); ++f) {
        ItemShop& cell = *fishItems[f];
        const int id = static_cast<int>(f);
        if (id >= MAX_FISH || id >= static_cast<int>(data.shopItems.size())) {
            cell.gameObject()->SetActive(false);
            continue;
        }
        cell.id = id;
        cell.gameObject()->SetActive(true);
        cell.SetTextName(data.GetName(id));
        cell.SetCurrency(data.GetCurrency(id));
        cell.price = data.GetPrice(id);
        cell.SetTextPrice();
        if (cell.icon && cell.icon->childCount() > 0) {
            engine::GameObject* old = cell.icon->GetChild(0);
            // Detached before it is destroyed, so the icon no longer has it as a child when the
            // new look is built, whenever the destruction takes effect.
            old->SetParent(nullptr, false);
            engine::Destroy(old);
        }
        auto* rt = cell.icon ? cell.icon->GetComponent<ui::RectTransform>() : nullptr;
        engine::GameObject* look = FishIcon::Build(cell.icon, id, 0, rt ? rt->sizeDelta.x : 150);
        // The look's first child is taken as the owned picture and its second as the locked one;
        // either stays null when the look has fewer children.
        cell.unlockedItem = look->childCount() > 0 ? look->GetChild(0) : nullptr;
        cell.lockedItem = look->childCount() > 1 ? look->GetChild(1) : nullptr;
    }
}

void ShopManager::InitShopHat() {
    const ShopCatalogue& data = Catalogue();
    for (size_t h = 0; h < hatItems.size(); ++h) {
        ItemShop& cell = *hatItems[h];
        const int id = static_cast<int>(h);
        if (id >= MAX_HAT || id >= static_cast<int>(data.hatIcons.size())) {
            cell.gameObject()->SetActive(false);
            continue;
        }
        cell.id = id;
        cell.gameObject()->SetActive(true);
        cell.SetTextName(data.GetHatName(id));
        cell.SetCurrency(data.GetHatCurrency(id));
        cell.price = data.GetHatPrice(id);
        cell.SetTextPrice();
        // The hat's pictures are children of the icon made in ShopView::BuildCell. When they
        // cannot be dressed, the icon's own image is switched off.
        if (!ShopView::DressHatCell(cell, id))
            if (auto* img = cell.icon ? cell.icon->GetComponent<ui::Image>() : nullptr)
                img->SetEnabled(false);
    }
}

void ShopManager::OpenShopFish() {
    OpenPage(ShopType::Fish);
}
void ShopManager::OpenShopHat() {
    OpenPage(ShopType::Hat);
}

void ShopManager::OpenPage(ShopType type) {
    // Must come before _shopType is set: InitItems opens both pages itself and leaves _shopType at
    // Hat. If the first opening asks for Fish, the assignment below puts Fish back.
    if (!cellsBuilt_) InitItems();
    _shopType = type;
    const bool fish = type == ShopType::Fish;
    // The tab under the grid leads to the other page, however this one was opened (its tab, the
    // header, or the last page on opening the shop).
    ui::SetShown(btnFishPage, !fish);
    ui::SetShown(btnHatPage, fish);
    std::vector<ItemShop*>& cells = Page();
    const int count = fish ? MAX_FISH : MAX_HAT;
    for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i) {
        ItemShop& cell = *cells[static_cast<size_t>(i)];
        if (cell.Owned() != 0) {
            ui::Hide(cell.btnLock);
            ui::Hide(cell.lockedItem);
        } else {
            // An item not owned always shows its locked look, but the lock bar appears only when
            // it has no currency, that is, when it cannot be bought.
            ui::SetShown(cell.btnLock, cell.currency == Currency::None);
            ui::Show(cell.lockedItem);
        }
    }
    const int current = Data() ? (fish ? Data()->GetCurrentFish() : Data()->GetCurrentHat()) : 0;
    ItemChoose(current);
    if (current >= 0 && current < static_cast<int>(cells.size()))
        cells[static_cast<size_t>(current)]->SetFinalChoose();
    ui::SetShown(viewFish, fish);
    ui::SetShown(viewHat, !fish);
    ui::SetShown(tabFishOn, fish);
    ui::SetShown(tabHatOn, !fish);
}

// Clears the frame of every cell on the page before marking one, so no earlier mark survives. An
// id outside the list leaves no cell marked.
void ShopManager::ItemChoose(int id) {
    std::vector<ItemShop*>& cells = Page();
    for (ItemShop* cell : cells) {
        cell->InitItem();
        cell->SetItemChoose(false);
    }
    if (id >= 0 && id < static_cast<int>(cells.size())) cells[static_cast<size_t>(id)]->SetFinalChoose();
}

void ShopManager::OpenLastPage() {
    OpenPage(_shopType);
}

// Compares by address, so null or a cell from the other page leaves no frame on this page.
void ShopManager::HighlightOnly(ItemShop* cell) {
    for (ItemShop* c : Page()) ui::SetShown(c->itemChoose, c == cell);
}

void ShopManager::NotEnoughPearls(ItemShop& cell) {
    engine::Debug::Log("Not enough pearls for item " + std::to_string(cell.id) + ": " +
                       std::to_string(cell.price));
    HighlightOnly(&cell);
    if (MusicsManager* m = MusicsManager::instance) m->PlayRefuse(true);
    // A short shake about the cell's own place; a second refusal restarts it from there.
    engine::Transform& t = cell.transform();
    const engine::Vec3 home = cell.homePosition();
    // The running shake has to stop before the cell is put back, or it would go on moving the cell
    // away from home.
    engine::DOKill(t);
    t.SetLocalPosition(home);
    auto shake = engine::DOTween::Sequence();
    // Each target is measured from home, not from the last position, so the swings do not add up.
    // The last offset is 0, which ends the shake at home after 6 x 0.045 = 0.27 seconds.
    for (float dx : {18.0f, -16.0f, 12.0f, -8.0f, 4.0f, 0.0f})
        shake.Append(engine::DOLocalMoveX(t, home.x + dx, 0.045f).SetUpdate(true));
    shake.SetUpdate(true);
    // An earlier run still waiting would hide the note in the middle of the new showing, so it is
    // stopped and the time starts afresh.
    StopCoroutine(noticeNoPearlsIE);
    noticeNoPearlsIE = StartCoroutine(ShowNoticeNoPearls());
}

engine::Routine ShopManager::ShowNoticeNoPearls() {
    if (!noticeNoPearls) co_return;
    auto* group = noticeNoPearls->GetComponent<ui::CanvasGroup>();
    ui::Show(noticeNoPearls);
    if (group) {
        group->alpha = 0;
        ui::DOFade(*group, 1, 0.15f).SetUpdate(true);
    }
    // The fade-in runs during this wait, so the note is gone 1.8 + 0.25 = 2.05 seconds after it
    // appeared. Without a CanvasGroup it vanishes at 1.8 seconds with no fade.
    co_await engine::WaitForSecondsRealtime(1.8);
    if (group) {
        ui::DOFade(*group, 0, 0.25f).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.25);
    }
    ui::Hide(noticeNoPearls);
}

// Counts, for each page, the items that are not owned, cost pearls and are within the balance.
// With 100 pearls and unowned pearl items at 80, 100 and 120, the badge reads 2. The counts are
// not kept in step by themselves: this has to run again after the balance or ownership changes.
void ShopManager::NoticeShop() {
    const int balance = Data() ? Data()->GetCurrentPearl() : 0;
    const ShopCatalogue& data = Catalogue();
    auto count = [&](int max, int size, auto owned, auto currency, auto price) {
        int n = 0;
        // Stops at the page limit or the catalogue's size, whichever is smaller, so the lookups
        // stay within the items InitShopFish and InitShopHat show.
        for (int i = 0; i < max && i < size; ++i)
            if (owned(i) == 0 && currency(i) == Currency::Pearl && price(i) <= balance) ++n;
        return n;
    };
    const int fish = count(
        MAX_FISH, static_cast<int>(data.shopItems.size()),
        [](int i) { return Data() ? Data()->GetFishBuy(i) : 0; }, [&](int i) { return data.GetCurrency(i); },
        [&](int i) { return data.GetPrice(i); });
    const int hats = count(
        MAX_HAT, static_cast<int>(data.hatIcons.size()),
        [](int i) { return Data() ? Data()->GetHatBuy(i) : 0; },
        [&](int i) { return data.GetHatCurrency(i); }, [&](int i) { return data.GetHatPrice(i); });
    ui::SetShown(noticeFish, fish > 0);
    if (textFishNotice) textFishNotice->SetText(std::to_string(fish));
    ui::SetShown(noticeHat, hats > 0);
    if (textHatNotice) textHatNotice->SetText(std::to_string(hats));
}

}  // namespace reefbite
