/*
 * Runs one shop cell: it shows how its item can be had, takes payment in pearls or by rewarded
 * video, and puts the item on. Both ways of buying first save the ownership, then go through
 * SetItem, which saves the worn item and has ShopManager refresh the open page, and end in
 * AfterPurchase. Ownership and balance are read from DataGame each time and not kept in the cell,
 * so InitItem has to run again after either changes. The cell's type comes from the page the shop
 * has open, so InitItem belongs to cells of that page.
 */
#include "shop/ItemShop.h"

#include <string>

#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "engine/util/TesselUtils.h"
#include "services/ads/Ads.h"
#include "shop/ShopManager.h"
#include "ui/CanvasManager.h"
#include "ui/MainHome.h"
#include "ui/TutorMainHome.h"

namespace reefbite {

namespace {

namespace ui = engine::ui;
using engine::GameObject;

DataGame* Data() {
    return DataGame::instance;
}

}  // namespace

void ItemShop::Start() {
    engine::Ref<ItemShop> self = ref<ItemShop>();
    // Each listener holds a Ref and looks the cell up at the press, so it does nothing if the cell
    // is no longer there. A cell without one of the buttons just skips that binding.
    auto bind = [&self](ui::Button* b, void (*fn)(ItemShop&)) {
        if (!b) return;
        b->AddListener([self, fn] {
            if (ItemShop* item = self.get()) fn(*item);
        });
    };
    bind(btnChoose, [](ItemShop& item) { item.Choose(); });
    bind(btnBuy, [](ItemShop& item) { item.BuyItem(); });
    bind(btnBuyAds, [](ItemShop& item) { item.BuyItemAds(); });
    // The buy button is switched off while the balance is short; a press still says why.
    if (btnBuy)
        btnBuy->AddRefusedListener([self] {
            if (ItemShop* item = self.get()) item->BuyItem();
        });
}

// An owned item, even the one already worn, asks for the interstitial and plays the pop before
// SetItem decides whether there is anything to change.
void ItemShop::Choose() {
    if (Owned() != 1) {
        ShowPrice();
        return;
    }
    Ads::ShowInterstitial(AdPlacement::Shop);
    if (MusicsManager* m = MusicsManager::instance) m->PlayPop(true);
    SetItem();
}

void ItemShop::ShowPrice() {
    if (ShopManager* shop = ShopManager::instance) shop->HighlightOnly(this);
    if (MusicsManager* m = MusicsManager::instance) m->PlayPop(true);
    // The object that bounces follows the currency: the pearl button, the video button, or the
    // lock for an item that is not for sale.
    GameObject* price = currency == Currency::Pearl ? (btnBuy ? btnBuy->gameObject() : nullptr)
                        : currency == Currency::Ads ? (btnBuyAds ? btnBuyAds->gameObject() : nullptr)
                                                    : btnLock;
    if (!price || !price->activeSelf()) return;
    engine::Transform& t = price->transform();
    engine::DOKill(t);
    // The running bounce is stopped and the scale put back to 1 first. Otherwise a second tap in
    // mid-bounce would start from an enlarged scale, and the yoyo would return to that.
    t.SetLocalScale({1, 1, 1});
    engine::DOScale(t, 1.15f, 0.12f).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
}

// The place is stored on the first call and then kept, so a call during a shake still gives the
// resting place. The first call must therefore come before anything moves the cell, as in
// NotEnoughPearls.
engine::Vec3 ItemShop::homePosition() {
    if (!hasHome_) {
        home_ = transform().localPosition();
        hasHome_ = true;
    }
    return home_;
}

// Without saved data only item 0 counts as owned, matching OpenPage, which then takes item 0 as
// the current one.
int ItemShop::Owned() const {
    if (!Data()) return id == 0 ? 1 : 0;
    return _itemType == ItemType::Fish ? Data()->GetFishBuy(id) : Data()->GetHatBuy(id);
}

void ItemShop::SetCurrency(Currency type) {
    currency = type;
    switch (type) {
        case Currency::Pearl:
            ui::Show(btnBuy);
            ui::Hide(btnBuyAds);
            break;
        case Currency::Ads:
            ui::Hide(btnBuy);
            ui::Show(btnBuyAds);
            break;
        case Currency::None:
            ui::Hide(btnBuy);
            ui::Hide(btnBuyAds);
            ui::Show(btnLock);
            break;
    }
}

void ItemShop::SetPrice(int p) {
    price = p;
    SetTextPrice();
}

void ItemShop::SetTextPrice() {
    if (textPrice) textPrice->SetText("<sprite=0> " + engine::TesselUtils::FormatCoin(price));
}

void ItemShop::SetTextName(const std::string& n) {
    if (txtName) txtName->SetText(n);
}

// The tick is hidden whichever way the frame goes, so SetItemChoose(false) clears both marks of a
// cell.
void ItemShop::SetItemChoose(bool active) {
    ui::SetShown(itemChoose, active);
    ui::Hide(tick);
}

void ItemShop::SetFinalChoose() {
    ui::Hide(btnBuy);
    ui::Hide(btnBuyAds);
    ui::Hide(lockedItem);
    ui::Hide(itemChoose);
    ui::Hide(equipHint);
    ui::Show(tick);
}

// The type must be set before Owned is asked, because it decides whether the fish or the hat
// record is read.
void ItemShop::InitItem() {
    if (ShopManager* shop = ShopManager::instance)
        _itemType = shop->_shopType == ShopManager::ShopType::Fish ? ItemType::Fish : ItemType::Hat;
    const bool owned = Owned() == 1;
    if (owned) {
        ui::Hide(btnBuy);
        ui::Hide(btnBuyAds);
        ui::Hide(btnLock);
    } else {
        SetCurrency(currency);  // not owned: the cell shows how it is bought, whatever it showed before
    }
    ui::SetShown(equipHint, owned);
    CheckPrice();
}

void ItemShop::CheckPrice() {
    // Without saved data the balance counts as 0. A press on the switched-off button still reaches
    // BuyItem through the refused listener set in Start.
    if (btnBuy) btnBuy->interactable = (Data() ? Data()->GetCurrentPearl() : 0) >= price;
}

void ItemShop::SetItem() {
    // The visible tick serves as the record that this item is worn; ItemChoose clears it on the
    // page's cells when another is picked.
    if (tick && tick->activeSelf()) return;
    if (Owned() != 1) return;  // only what the player owns is worn
    if (Data()) {
        if (_itemType == ItemType::Fish)
            Data()->SetCurrentFish(id);
        else
            Data()->SetCurrentHat(id);
    }
    // ItemChoose refreshes the whole page. InitItem then brings the "tap to wear" hint back on
    // this owned cell, so SetFinalChoose has to come last to hide it and show the tick.
    if (ShopManager* shop = ShopManager::instance) shop->ItemChoose(id);
    InitItem();
    if (MainHome* home = MainHome::instance) home->SetAvatar();
    SetFinalChoose();
}

void ItemShop::BuyItem() {
    DataGame* data = Data();
    if (!data || currency != Currency::Pearl) return;
    if (Owned() == 1) {  // nothing left to pay for
        SetItem();
        return;
    }
    // Read once, so the check, the payment and the read-back all use the same figure. With 100
    // pearls and a price of 30, 70 is written and must be read back before the item is granted; a
    // price of 0 skips the payment.
    const int balance = data->GetCurrentPearl();
    if (price < 0 || balance < price) {
        if (ShopManager* shop = ShopManager::instance) shop->NotEnoughPearls(*this);
        return;
    }
    if (price > 0) {
        if (CanvasManager* c = CanvasManager::instance)
            c->SetPearl(balance - price);
        else
            data->SetCurrentPearl(balance - price);
        // The item is granted only once the payment is in the store.
        if (data->GetCurrentPearl() != balance - price) {
            engine::Debug::LogError("Purchase of item " + std::to_string(id) +
                                    " refused: the balance was not written");
            return;
        }
    }
    if (_itemType == ItemType::Fish)
        data->SetFishBuy(id, 1);
    else
        data->SetHatBuy(id, 1);
    ui::Hide(btnBuy);
    // Must follow the saving of the ownership, since SetItem returns early for an item that is not
    // owned.
    SetItem();
    AfterPurchase();
}

void ItemShop::BuyItemAds() {
    CanvasManager* c = CanvasManager::instance;
    if (!engine::Network::reachable) {
        if (c) c->OpenNoInternet(true);
        engine::Debug::Log("Error. Check internet connection!");
        return;
    }
    if (c) c->EnableLoadingAds(true);
    engine::Ref<ItemShop> self = ref<ItemShop>();
    Ads::ShowRewarded(AdPlacement::ItemAds, [self](ShowResult result) {
        // The loading overlay is taken down before any early return, so it also goes away when the
        // cell no longer exists or the video earned nothing.
        if (CanvasManager* canvas = CanvasManager::instance) canvas->EnableLoadingAds(false);
        ItemShop* item = self.get();
        if (!item) return;
        if (!Ads::Earned(result)) return;
        if (DataGame* d = Data()) {
            if (item->_itemType == ItemType::Fish)
                d->SetFishBuy(item->id, 1);
            else
                d->SetHatBuy(item->id, 1);
            engine::Debug::Log("Fish " + std::to_string(item->id) + " is " +
                               std::to_string(d->GetFishBuy(item->id)));
            engine::Debug::Log("Hat " + std::to_string(item->id) + " is " +
                               std::to_string(d->GetHatBuy(item->id)));
        }
        ui::Hide(item->btnBuyAds);
        item->SetItem();
        item->AfterPurchase();
    });
}

void ItemShop::AfterPurchase() {
    if (MusicsManager* m = MusicsManager::instance) m->PlayPurchased(true);
    // The first fish bought hands over to the main home's guide, once: it saves that it has run.
    if (Data() && Data()->GetTutorMainHome() == 0 && _itemType == ItemType::Fish) {
        // The shop is closed before the guide starts, as the guide belongs to the main home.
        if (MainHome* home = MainHome::instance) home->CloseShop();
        if (TutorMainHome* guide = TutorMainHome::instace) guide->StartTutor();
    }
}

}  // namespace reefbite
