/*
 * Lays out the shop's widgets in code and hands them to ShopManager and ItemShop through their
 * public fields. Build makes the backdrop, panel, headers, page buttons, badges and refusal note
 * once. BuildCell then adds one cell to a list that Build created, and DressHatCell fills in the
 * pictures of a hat cell. Positions are offsets from the parent's centre with y pointing up.
 * Nearly all texts and states here are starting values that ShopManager and ItemShop change later.
 */
#include "shop/ShopView.h"

#include <string>

#include "art/HatArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"
#include "ui/FishIcon.h"
#include "ui/HomeUi.h"

namespace reefbite {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Measures of one page: cell is a cell's size, pitch the distance between the centres of
// neighbours, and top the height of the first row's centre. The gap is pitch minus cell, 10 by 10
// for fish and 12 by 16 for hats.
struct Grid {
    int columns;
    Vec2 cell;
    Vec2 pitch;
    float top;
};
// Fish: five across and five down; hats: bigger cells, four across.
constexpr Grid FISH_GRID{5, {182, 226}, {192, 236}, 462};
// The first row has to stay below the page headers, whose lower edge is at 640 - 104 / 2 = 588.
// Hats reach 420 + 300 / 2 = 570 and fish 462 + 226 / 2 = 575, so a higher top or a taller cell
// soon runs into them.
constexpr Grid HAT_GRID{4, {228, 300}, {240, 316}, 420};

const Grid& GridOf(ItemShop::ItemType type) {
    return type == ItemShop::ItemType::Fish ? FISH_GRID : HAT_GRID;
}

// Part of the node names, as in itemFish0 or btnBuyHat3.
std::string Kind(ItemShop::ItemType type) {
    return type == ItemShop::ItemType::Fish ? "Fish" : "Hat";
}

// Makes a hidden red count badge and returns its label through `text`. ShopManager::NoticeShop
// writes the number and shows the badge only when it is above 0.
GameObject* Badge(GameObject* parent, const std::string& name, ui::Text*& text) {
    GameObject* b = HomeUi::Node(parent, name, HomeUi::CENTER, {70, 70}, {170, 40});
    HomeUi::Img(b, HudArt::RoundButton(HudTone::Red, 70));
    text = HomeUi::Label(b, name + ".count", "0", 40, {60, 50}, {0, 4});
    b->SetActive(false);
    return b;
}

}  // namespace

void ShopView::Build(ShopManager& shop, GameObject* dialogShop, GameObject* backgroundShop) {
    // With no dialog nothing is built and the shop's fields keep their values, which is why
    // ShopManager tests them for null before use.
    if (!dialogShop) return;
    if (backgroundShop) {
        // The backdrop lies under the shop and closes it when tapped beside the panel.
        if (GameObject* parent = dialogShop->parent())
            if (backgroundShop->parent() == parent)
                backgroundShop->transform().SetSiblingIndex(dialogShop->transform().GetSiblingIndex());
        HomeUi::Img(backgroundShop, {}, true, Color(0.02f, 0.05f, 0.12f, 0.7f));
        shop.backgroundClose = backgroundShop->AddComponent<ui::Button>();
        // A scale of 1 keeps the backdrop at full size while it is pressed, so its edges do not
        // pull in from the screen's.
        shop.backgroundClose->pressedScale = 1;
    }
    shop.canvasGroup = dialogShop->AddComponent<ui::CanvasGroup>();
    shop.canvasGroup->alpha = 0;

    // The panel with its ribbon (1,686 units from the ribbon's top to the panel's foot) stays whole in
    // the part of the screen the notch, the gesture bar and the banner leave free.
    const Vec2 panelSize{1020, 1560};
    // The offset centres panel and ribbon together. The panel reaches 780 below its centre, while
    // the ribbon reaches 780 + 40 + 85 = 905 above it, so the middle of the whole lies about 62
    // above the panel's centre.
    GameObject* panel = HomeUi::Node(HomeUi::Clear(dialogShop, "dialogShop.safe"), "dialogShop.panel",
                                     HomeUi::CENTER, panelSize, {0, -62});
    // Larger than the panel because parts stick out of it: the close button ends 470 + 55 = 525
    // from the centre, so 1,050 units are needed across, and the ribbon brings the height to about
    // 1,686.
    panel->GetComponent<ui::RectTransform>()->fitInParent = {1060, 1700};
    HomeUi::Img(panel, HudArt::Panel(panelSize), true);
    GameObject* ribbon =
        HomeUi::Node(panel, "dialogShop.ribbon", HomeUi::CENTER, {520, 170}, {0, panelSize.y * 0.5f + 40});
    HomeUi::Img(ribbon, HudArt::Ribbon({520, 170}, HudArt::ToneColor(HudTone::Orange)));
    HomeUi::Label(ribbon, "dialogShop.title", "SHOP", 80, {360, 110}, {0, 20});
    shop.btnClose =
        HomeUi::Btn(panel, "btnCloseShop", HudTone::Red, {110, 114}, {470, 760}, HomeUi::CENTER, "close");

    // Page headers: the page shown wears the bright tab.
    auto header = [&](const std::string& name, const std::string& icon, const std::string& caption, float x,
                      GameObject*& on) {
        // The button itself is the gray tab. The bright one is a child of the same size laid over
        // it, and `on` refers to the shop's own field, so OpenPage can switch tabs by showing or
        // hiding that child.
        ui::Button* b =
            HomeUi::Btn(panel, name, HudTone::Gray, {420, 104}, {x, 640}, HomeUi::CENTER, icon, caption, 50);
        on = HomeUi::Node(b->gameObject(), name + ".on", HomeUi::CENTER, {420, 104});
        HomeUi::Img(on, HudArt::Button(HudTone::Blue, {420, 104}));
        HomeUi::Picture(on, name + ".onIcon", HudArt::Icon(icon, 67), {67, 67}, {-162, 6});
        HomeUi::Label(on, name + ".onCaption", caption, 50, {280, 78}, {45, 6});
        return b;
    };
    shop.btnFish = header("btnFish", "fish", "FISH", -230, shop.tabFishOn);
    shop.btnHat = header("btnHat", "star", "HATS", 230, shop.tabHatOn);
    shop.noticeFish = Badge(shop.btnFish->gameObject(), "noticeFish", shop.textFishNotice);
    shop.noticeHat = Badge(shop.btnHat->gameObject(), "noticeHat", shop.textHatNotice);

    shop.viewFish = HomeUi::Full(panel, "viewFish");
    shop.viewHat = HomeUi::Full(panel, "viewHat");
    shop.itemFishList = HomeUi::Full(shop.viewFish, "itemFishList");
    shop.itemHatList = HomeUi::Full(shop.viewHat, "itemHatList");
    // OpenPage later shows one view and hides the other; until then only the fish view is active.
    shop.viewHat->SetActive(false);

    // The button to the other page sits under the grid.
    shop.btnFishPage = HomeUi::Btn(panel, "btnFishPage", HudTone::Blue, {460, 110}, {0, -700}, HomeUi::CENTER,
                                   "fish", "Fish skins", 50)
                           ->gameObject();
    // Takes the same place as the fish page button. OpenPage shows just the one that leads to the
    // other page, so the two do not overlap on screen.
    shop.btnHatPage = HomeUi::Btn(panel, "btnHatPage", HudTone::Purple, {460, 110}, {0, -700}, HomeUi::CENTER,
                                  "star", "Hats", 50)
                          ->gameObject();

    // The note of a refused purchase floats over the middle of the grid for a moment; taps go through.
    const Vec2 noteSize{820, 200};
    shop.noticeNoPearls = HomeUi::Node(panel, "noticeNoPearls", HomeUi::CENTER, noteSize, {0, 0});
    HomeUi::Img(shop.noticeNoPearls, HudArt::Pill(noteSize, 0.82f));
    HomeUi::Picture(shop.noticeNoPearls, "noticeNoPearls.icon", HudArt::Icon("pearl", 84), {84, 84},
                    {-330, 26});
    HomeUi::Label(shop.noticeNoPearls, "noticeNoPearls.title", "Not enough pearls", 58, {600, 76}, {40, 34});
    HomeUi::Label(shop.noticeNoPearls, "noticeNoPearls.hint", "Win levels and pick up pearls to earn more",
                  34, {740, 50}, {0, -48}, engine::Color::Hex(0xffe89a));
    // ShowNoticeNoPearls fades the note through this group.
    auto* group = shop.noticeNoPearls->AddComponent<ui::CanvasGroup>();
    group->blocksRaycasts = false;
    shop.noticeNoPearls->SetActive(false);
}

// Builds one cell and returns its ItemShop, with name, price and looks still to be filled by
// InitShopFish or InitShopHat. The index fills the grid row by row from the top left. Index 6
// gives column 1, row 1 for fish, centred at (1 - 2) x 192 = -192 and 462 - 236 = 226; for hats it
// gives column 2, row 1, at (2 - 1.5) x 240 = 120 and 420 - 316 = 104.
ItemShop* ShopView::BuildCell(GameObject* list, ItemShop::ItemType type, int index) {
    const Grid& g = GridOf(type);
    const std::string name = "item" + Kind(type) + std::to_string(index);
    const int col = index % g.columns, row = index / g.columns;
    const Vec2 at{(static_cast<float>(col) - (g.columns - 1) * 0.5f) * g.pitch.x,
                  g.top - static_cast<float>(row) * g.pitch.y};
    const Vec2 s = g.cell;

    GameObject* cell = HomeUi::Node(list, name, HomeUi::CENTER, s, at);
    HomeUi::Img(cell, HudArt::Button(HudTone::Gray, s), true);
    auto* item = cell->AddComponent<ItemShop>();
    item->_itemType = type;
    item->btnChoose = cell->AddComponent<ui::Button>();
    item->btnChoose->disabledDim = 1;
    // The cell doubles as its own choose button and is renamed for that; its child nodes keep the
    // prefix in `name`, such as itemFish6.icon.
    cell->name = "btnChoose" + Kind(type) + std::to_string(index);

    // Stands out 7 units on each side of the cell, which leaves 3 units to the next cell in the
    // 10-unit gap of the fish grid.
    item->itemChoose = HomeUi::Node(cell, name + ".choose", HomeUi::CENTER, s + Vec2{14, 14});
    HomeUi::Img(item->itemChoose, HudArt::Frame(s + Vec2{14, 14}, Color::Hex(0xfff36b), 9));
    item->itemChoose->SetActive(false);

    const Vec2 bs{s.x - 20, 62};
    // Centre of the bar at the cell's foot. For a fish cell it is -113 + 42 = -71, and the bar is
    // 62 high, so 11 units stay free below it.
    const float by = -s.y * 0.5f + 42;
    const float iconSize = s.x - 24;
    // A fish (wide, fitted by its length) sits midway between its name and its button; a hat hangs
    // from the top of its square.
    const float fishY = ((s.y * 0.5f - 55) + (by + bs.y * 0.5f)) * 0.5f;
    // For a fish the free space runs from 113 - 55 = 58 down to the bar's top at -71 + 31 = -40,
    // so the icon sits at 9. For a hat it is 150 - 58 - 102 = -10.
    const float iconY = type == ItemShop::ItemType::Fish ? fishY : s.y * 0.5f - 58 - iconSize * 0.5f;
    item->icon = HomeUi::Node(cell, name + ".icon", HomeUi::CENTER, {iconSize, iconSize}, {0, iconY});
    HomeUi::Img(item->icon, {});
    // In a fish cell this is the child that the first InitShopFish removes before it builds the
    // real look.
    HomeUi::Node(item->icon, "placeholder", HomeUi::CENTER, {1, 1});
    // Only hats get their two looks here; those of a fish come from FishIcon::Build in
    // InitShopFish. The locked look has a dark, slightly transparent tint, which turns the hat
    // into a silhouette.
    if (type == ItemShop::ItemType::Hat) {
        item->unlockedItem = HomeUi::Node(item->icon, "unlocked", HomeUi::CENTER, {1, 1});
        HomeUi::Img(item->unlockedItem, {});
        item->lockedItem = HomeUi::Node(item->icon, "locked", HomeUi::CENTER, {1, 1});
        HomeUi::Img(item->lockedItem, {}, false, Color(0.10f, 0.16f, 0.28f, 0.85f));
    }
    // The name sits inside the cell's rounded top, clear of its outline, over the icon's square. One
    // size that most names fit at keeps the grid even; only the longest shrink, and only a little.
    item->txtName = HomeUi::Label(cell, name + ".name", "", 24, {s.x - 30, 34}, {0, s.y * 0.5f - 38},
                                  HomeUi::CREAM_TEXT, false);

    // The buy button, video button, lock, tick and hint all occupy this same bar, so two shown at
    // once would cover each other. Lock, tick and hint start hidden; the two buttons do not.
    item->btnBuy = HomeUi::Btn(cell, "btnBuy" + Kind(type) + std::to_string(index), HudTone::Green, bs,
                               {0, by}, HomeUi::CENTER, "");
    item->textPrice =
        HomeUi::Label(item->btnBuy->gameObject(), name + ".price", "", 34, {bs.x - 16, 48}, {0, 3});
    item->btnBuyAds = HomeUi::Btn(cell, "btnBuyAds" + Kind(type) + std::to_string(index), HudTone::Orange, bs,
                                  {0, by}, HomeUi::CENTER, "video", "FREE", 32);
    item->btnLock = HomeUi::Node(cell, name + ".lock", HomeUi::CENTER, bs, {0, by});
    HomeUi::Img(item->btnLock, HudArt::Pill(bs, 0.5f));
    HomeUi::Picture(item->btnLock, name + ".lockIcon", HudArt::Icon("lock", 50), {50, 50});
    item->btnLock->SetActive(false);

    item->tick = HomeUi::Node(cell, name + ".tick", HomeUi::CENTER, bs, {0, by});
    HomeUi::Img(item->tick, HudArt::Pill(bs, 0.35f));
    HomeUi::Picture(item->tick, name + ".tickIcon", HudArt::Icon("check", 50), {50, 50},
                    {-bs.x * 0.5f + 34, 0});
    // Starts exactly where the check icon ends. With a fish cell's bar of 162, the icon spans -72
    // to -22 and the text box, 92 wide around 24, begins at -22. Both follow the bar's width, so
    // this holds for hats too.
    HomeUi::Label(item->tick, name + ".tickText", "IN USE", 28, {bs.x - 70, 44}, {24, 0});
    item->tick->SetActive(false);

    item->equipHint = HomeUi::Node(cell, name + ".hint", HomeUi::CENTER, bs, {0, by});
    HomeUi::Label(item->equipHint, name + ".hintText", "Tap to wear", 28, {bs.x - 10, 44}, {},
                  HomeUi::CREAM_TEXT, false);
    item->equipHint->SetActive(false);
    return item;
}

// Fills the looks of a hat cell from BuildCell and returns false when the icon is missing or a
// look could not be dressed; InitShopHat then turns the icon's image off. Sizes follow the icon's
// width: 204 for a hat cell gives a unit of about 126.
bool ShopView::DressHatCell(ItemShop& cell, int hat) {
    if (!cell.icon) return false;
    auto* rt = cell.icon->GetComponent<ui::RectTransform>();
    const float unit = (rt ? rt->sizeDelta.x : 150) * 0.62f;
    // An empty mesh marks the choice of wearing no hat. Only the unlocked look gets a picture in
    // this case.
    if (HatArt::Mesh(hat).empty() && cell.unlockedItem) {  // no hat: say so with a crossed-out ring
        const float size = unit * 0.9f;
        if (auto* img = cell.unlockedItem->GetComponent<ui::Image>())
            img->SetMesh(HudArt::Icon("none", size));
        if (auto* r = cell.unlockedItem->GetComponent<ui::RectTransform>()) r->sizeDelta = {size, size};
        cell.unlockedItem->transform().SetLocalPosition({0, 0, 0});
        return true;
    }
    bool ok = true;
    for (GameObject* look : {cell.unlockedItem, cell.lockedItem}) {
        GameObject* parent = look ? look->parent() : nullptr;
        // `ok` is tested last so that the second look is still dressed after the first has failed.
        // The shift below is relative to the position the look has after this call, about 44 units
        // down for a unit of 126.
        ok = look && FishIcon::DressHat(look, hat, unit) && ok;
        // Seat the hat a little low so its crown is centred in the icon.
        if (look && parent)
            look->transform().SetLocalPosition(look->transform().localPosition() +
                                               engine::Vec3{0, -unit * 0.35f, 0});
    }
    return ok;
}

}  // namespace reefbite
