// The shop screen in a running game: buying with pearls or a video, the refusal when pearls are
// short, wearing what is owned (kept in the save and worn by the fish of the next level), the badges.
#include <gtest/gtest.h>

#include "../ui/HudGame.h"
#include "art/FishArt.h"
#include "data/DataGame.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "game/player/PlayerController.h"
#include "services/ads/Ads.h"
#include "shop/ItemShop.h"
#include "shop/ShopManager.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

/// A game on the main home with `pearls` saved, its ads going to the stand-in.
class ShopGame : public HudGame {
public:
    explicit ShopGame(int pearls, const CommandLine& options = Options("play_stay_two.json", std::nullopt))
        : HudGame(options) {
        Ads::Use(&ads);
        store->SetInt(DataGame::PEARL, pearls);
        StepSeconds(0.2);
    }
    ~ShopGame() { Ads::Use(nullptr); }

    /// Opens the shop on the fish page (it opens on the hat page the first time).
    void OpenFishPage() {
        Script(R"({"events": [{"t": 0.3, "button": "btnShop"}, {"t": 0.4, "button": "btnFishPage"}]})");
        StepSeconds(0.3);
    }
    void OpenHatPage() {
        Script(R"({"events": [{"t": 0.3, "button": "btnShop"}]})");
        StepSeconds(0.2);
    }
    static ItemShop& Cell(const std::string& button) {
        engine::ui::Button* b = engine::ui::Button::Find(button, true);
        EXPECT_NE(b, nullptr) << button;
        return *b->GetComponent<ItemShop>();
    }
    int Saved(const std::string& key) { return store->GetInt(key, 0); }
    /// A player's tap (press, then release a frame later) on the middle of a UI element.
    void TapUi(engine::GameObject* g) {
        ASSERT_NE(g, nullptr);
        auto* rt = g->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rt, nullptr);
        // Where it is now (the canvases lay themselves out when drawn or hit-tested).
        for (engine::ui::Canvas* c : engine::ui::Canvas::Roots())
            c->Layout(engine::Screen::Current().width, engine::Screen::Current().height);
        engine::Input::FeedPress(rt->localToScreen().Apply(rt->rect().center));
        Step();
        engine::Input::FeedRelease();
        Step(2);
    }
    /// How the cell is bought, as it shows: the price, the video button or the lock.
    static bool ShowsHowItIsBought(const ItemShop& cell) {
        switch (cell.currency) {
            case Currency::Pearl:
                return engine::ui::IsShown(cell.btnBuy->gameObject());
            case Currency::Ads:
                return engine::ui::IsShown(cell.btnBuyAds->gameObject());
            case Currency::None:
                return engine::ui::IsShown(cell.btnLock);
        }
        return false;
    }
};

TEST(ShopScreen, TheTabUnderTheGridLeadsToTheOtherPageHoweverThePageWasOpened) {
    ShopGame game(0);
    game.OpenHatPage();
    auto tabs = [] {
        return std::pair{engine::ui::IsShown(ShopManager::instance->btnFishPage),
                         engine::ui::IsShown(ShopManager::instance->btnHatPage)};
    };
    EXPECT_EQ(tabs(), std::pair(true, false)) << "on the hats: the tab to the fish";
    for (const char* header : {"btnFish", "btnHat", "btnFish"}) {
        ASSERT_TRUE(game.Press(header)) << header;
        const bool fish = std::string(header) == "btnFish";
        EXPECT_EQ(engine::ui::IsShown(ShopManager::instance->viewFish), fish) << header;
        EXPECT_EQ(tabs(), std::pair(!fish, fish)) << "after the header " << header;
    }
    ASSERT_TRUE(game.Press("btnCloseShop"));
    game.Script(R"({"events": [{"t": 1.0, "button": "btnShop"}]})");
    game.StepSeconds(1.0);
    EXPECT_TRUE(engine::ui::IsShown(ShopManager::instance->viewFish))
        << "the shop opens on the page seen last";
    EXPECT_EQ(tabs(), std::pair(false, true));
}

TEST(ShopScreen, OpensOnTheHatPageFirstWithThePearlCounterAndAnInterstitial) {
    ShopGame game(0);
    game.OpenHatPage();
    json d = game.Dump();
    EXPECT_TRUE(d["screens"]["dialogShop"]);
    EXPECT_TRUE(game.ui().pearlPanel());
    EXPECT_TRUE(engine::ui::IsShown(ShopManager::instance->viewHat));
    EXPECT_EQ(game.ads.interstitials.back(), "Shop");
    ASSERT_TRUE(game.Press("btnCloseShop"));
    EXPECT_FALSE(game.Dump()["screens"]["dialogShop"]);
}

TEST(ShopScreen, FreshInstallWearsFishZeroAndHatZeroAndPricesTheRest) {
    ShopGame game(22);
    game.OpenFishPage();
    EXPECT_TRUE(ShopGame::Cell("btnChooseFish0").tick->activeSelf());
    ItemShop& cheap = ShopGame::Cell("btnChooseFish1");
    ItemShop& dear = ShopGame::Cell("btnChooseFish2");
    EXPECT_EQ(cheap.textPrice->text, "<sprite=0> " + std::to_string(cheap.price));
    EXPECT_TRUE(cheap.btnBuy->IsInteractable());
    EXPECT_FALSE(dear.btnBuy->IsInteractable()) << "24 pearls are more than 22";
    EXPECT_FALSE(engine::ui::Button::Find("btnChooseFish24", true)->gameObject()->activeSelf());
    EXPECT_FALSE(engine::ui::Button::Find("btnChooseHat10", true)->gameObject()->activeSelf());
}

TEST(ShopScreen, BuyingAFishPaysOwnsAndWearsItAndTheFirstFishClosesTheShop) {
    ShopGame game(500);
    game.OpenFishPage();
    ItemShop& cell = ShopGame::Cell("btnChooseFish1");
    const int price = cell.price;
    ASSERT_GT(price, 0);
    ASSERT_TRUE(game.Press("btnBuyFish1"));
    EXPECT_EQ(game.Saved(DataGame::PEARL), 500 - price);
    EXPECT_EQ(game.Saved("FISH_BUY1"), 1);
    EXPECT_EQ(game.Saved(DataGame::FISH), 1);
    EXPECT_EQ(game.Saved(DataGame::TOTAL_SPENT_KEY), price);
    EXPECT_FALSE(game.Dump()["screens"]["dialogShop"])
        << "the first fish bought hands over to the home's guide";
}

TEST(ShopScreen, TooFewPearlsRefuseTheBuyAndKeepThePearls) {
    ShopGame game(15);  // the cheapest fish costs 20
    game.OpenFishPage();
    EXPECT_FALSE(game.Press("btnBuyFish1"));
    EXPECT_EQ(game.Saved(DataGame::PEARL), 15);
    EXPECT_EQ(game.Saved("FISH_BUY1"), 0);
    EXPECT_EQ(game.Saved(DataGame::FISH), 0);
    EXPECT_TRUE(game.Dump()["screens"]["dialogShop"]);
    // The refusal is told, not silent: the note shows for a moment, then goes.
    ShopManager& shop = *ShopManager::instance;
    EXPECT_TRUE(engine::ui::IsShown(shop.noticeNoPearls));
    EXPECT_TRUE(ShopGame::Cell("btnChooseFish1").itemChoose->activeSelf());
    game.StepSeconds(2.5);
    EXPECT_FALSE(engine::ui::IsShown(shop.noticeNoPearls));
    EXPECT_TRUE(ShopGame::ShowsHowItIsBought(ShopGame::Cell("btnChooseFish1")));
}

TEST(ShopScreen, AShortBalanceNeverGrantsTheItemWhateverCallsTheBuy) {
    struct Case {
        const char* what;
        int pearls;
    };
    // The buy called past its switched-off button (a script, a stale cell): nothing is granted, the
    // balance is untouched, even one pearl short or with no pearls at all.
    for (const Case& c : {Case{"one short", -1}, Case{"no pearls", 0}}) {
        SCOPED_TRACE(c.what);
        ShopGame game(0);
        game.OpenFishPage();
        ItemShop& cell = ShopGame::Cell("btnChooseFish2");
        const int balance = c.pearls < 0 ? cell.price + c.pearls : c.pearls;
        game.store->SetInt(DataGame::PEARL, balance);
        cell.BuyItem();
        game.Step();
        EXPECT_EQ(game.Saved(DataGame::PEARL), balance);
        EXPECT_EQ(game.Saved("FISH_BUY2"), 0);
        EXPECT_EQ(game.Saved(DataGame::FISH), 0);
        EXPECT_EQ(game.Saved(DataGame::TOTAL_SPENT_KEY), 0);
        EXPECT_TRUE(engine::ui::IsShown(ShopManager::instance->noticeNoPearls));
    }
}

TEST(ShopScreen, NoTapOnACellWearsAnItemNotOwned) {
    struct Case {
        bool hats;
        std::string cell;
    };
    // A pearl fish the player can afford, one too dear, a hat sold for a video and a pearl hat.
    for (const Case& c : {Case{false, "btnChooseFish1"}, Case{false, "btnChooseFish2"},
                          Case{true, "btnChooseHat4"}, Case{true, "btnChooseHat1"}}) {
        SCOPED_TRACE(c.cell);
        ShopGame game(120);
        if (c.hats)
            game.OpenHatPage();
        else
            game.OpenFishPage();
        ItemShop& cell = ShopGame::Cell(c.cell);
        // The picture, the name, the whole cell: by a script's press and by a finger on the picture.
        game.Press(c.cell);
        game.TapUi(cell.icon);
        game.TapUi(cell.txtName->gameObject());
        EXPECT_EQ(game.Saved(DataGame::FISH), 0);
        EXPECT_EQ(game.Saved(DataGame::HAT), 0);
        EXPECT_FALSE(cell.tick->activeSelf());
        EXPECT_TRUE(ShopGame::ShowsHowItIsBought(cell)) << "the cell keeps showing its price";
        EXPECT_TRUE(cell.itemChoose->activeSelf()) << "the tap points at the item";
        EXPECT_TRUE(ShopGame::Cell(c.hats ? "btnChooseHat0" : "btnChooseFish0").tick->activeSelf());
        // Wearing something else afterwards leaves the price where it was.
        game.Press(c.hats ? "btnChooseHat0" : "btnChooseFish0");
        EXPECT_TRUE(ShopGame::ShowsHowItIsBought(cell));
    }
}

TEST(ShopScreen, BuyingAHatKeepsTheShopOpenAndMovesTheTick) {
    ShopGame game(1000);
    game.OpenHatPage();
    ASSERT_TRUE(game.Press("btnBuyHat1"));
    EXPECT_EQ(game.Saved("HAT_BUY1"), 1);
    EXPECT_EQ(game.Saved(DataGame::HAT), 1);
    EXPECT_TRUE(game.Dump()["screens"]["dialogShop"]);
    EXPECT_TRUE(ShopGame::Cell("btnChooseHat1").tick->activeSelf());
    EXPECT_FALSE(ShopGame::Cell("btnChooseHat0").tick->activeSelf());
    // Wearing the owned no-hat again.
    ASSERT_TRUE(game.Press("btnChooseHat0"));
    EXPECT_EQ(game.Saved(DataGame::HAT), 0);
    EXPECT_TRUE(ShopGame::Cell("btnChooseHat0").tick->activeSelf());
}

TEST(ShopScreen, AVideoItemIsOwnedOnlyAfterAFinishedVideo) {
    struct Case {
        ShowResult result;
        int owned;
    };
    for (const Case c :
         {Case{ShowResult::Failed, 0}, Case{ShowResult::Skipped, 0}, Case{ShowResult::Finished, 1}}) {
        ShopGame game(0);
        game.ads.result = c.result;
        game.OpenHatPage();
        // Hat 4 is sold for a video.
        ASSERT_EQ(ShopGame::Cell("btnChooseHat4").currency, Currency::Ads);
        ASSERT_TRUE(game.Press("btnBuyAdsHat4"));
        EXPECT_EQ(game.ads.rewarded.back(), "ItemAds");
        EXPECT_EQ(game.Saved("HAT_BUY4"), c.owned) << static_cast<int>(c.result);
        EXPECT_EQ(game.Saved(DataGame::HAT), c.owned ? 4 : 0);
        EXPECT_FALSE(game.ui().loadingAds());
    }
}

TEST(ShopScreen, AVideoItemOfflineOpensTheNoConnectionDialog) {
    ShopGame game(0);
    game.OpenHatPage();
    engine::Network::reachable = false;
    ASSERT_TRUE(game.Press("btnBuyAdsHat4"));
    EXPECT_TRUE(game.ui().dialogNoInternet());
    EXPECT_TRUE(game.ads.rewarded.empty());
    EXPECT_EQ(game.Saved("HAT_BUY4"), 0);
}

TEST(ShopScreen, BadgesCountTheAffordablePearlItemsNotOwned) {
    ShopGame game(150);
    const ShopCatalogue& data = ShopManager::instance->Catalogue();
    int fish = 0, hats = 0;
    for (int i = 0; i < ShopManager::MAX_FISH; ++i)
        fish += i > 0 && data.GetCurrency(i) == Currency::Pearl && data.GetPrice(i) <= 150;
    for (int i = 0; i < ShopManager::MAX_HAT; ++i)
        hats += i > 0 && data.GetHatCurrency(i) == Currency::Pearl && data.GetHatPrice(i) <= 150;
    game.OpenHatPage();
    ASSERT_TRUE(game.Press("btnCloseShop"));  // the badges are counted when the shop closes
    ShopManager& shop = *ShopManager::instance;
    EXPECT_EQ(shop.noticeFish->activeSelf(), fish > 0);
    EXPECT_EQ(shop.textFishNotice->text, std::to_string(fish));
    EXPECT_EQ(shop.noticeHat->activeSelf(), hats > 0);
    EXPECT_EQ(shop.textHatNotice->text, std::to_string(hats));
}

TEST(ShopScreen, TheWornFishIsKeptAcrossSessionsAndWornByTheNextLevelsFish) {
    std::unique_ptr<engine::KeyValueStore> kv;
    {
        ShopGame game(0);
        game.store->SetInt("FISH_BUY2", 1);
        game.OpenFishPage();
        ASSERT_TRUE(game.Press("btnChooseFish2"));
        EXPECT_EQ(game.Saved(DataGame::FISH), 2);
        EXPECT_TRUE(ShopGame::Cell("btnChooseFish2").tick->activeSelf());
        kv = std::move(game.store);
    }
    GameHarness next(Options("play_stay_two.json", 4), std::move(kv));
    ASSERT_TRUE(next.built);
    next.StepSeconds(1);
    EXPECT_EQ(next.Dump()["store"]["FISH"], 2);
    ASSERT_NE(next.gm().player, nullptr);
    auto* body = next.gm().player->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->skeletonData, FishArt::Skeleton(2));
}

}  // namespace
}  // namespace reefbite::testing
