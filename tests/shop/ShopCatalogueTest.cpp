/*
 * Checks the shop's price, name, currency, icon and hat lookups, and the reading of the tables
 * behind them. The lookup tests run on a small catalogue built by hand, with a log capture alive
 * during the calls, since a miss shows both in the neutral value returned and in the line logged.
 * The loading tests go through the parser instead: once with the game's own assets, which must
 * fill every slot, and once with broken text, where the result is empty and the error list says
 * why.
 */
#include "data/ShopCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "art/FishArt.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace reefbite {
namespace {

/// Captures the log lines written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    // The sink keeps a pointer to this object, so a capture must stay where it was built and must
    // not be copied or moved.
    LogCapture() {
        engine::Debug::SetSink([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    }
    // Runs on an early return from a failed ASSERT too, so no sink is left pointing at a dead
    // capture.
    ~LogCapture() { engine::Debug::SetSink(nullptr); }
    // Looks for a case-sensitive part of any line captured so far. Lines pile up over a test, so
    // each expected text has to differ from the earlier ones: "Fish 2 not found!" is not matched
    // by "Price of fish 2 not found!".
    bool Has(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// A file that cannot be opened gives an empty string, not an error here; the expectations on the
// parser's messages then fail.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(REEFBITE_FIXTURES) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Two fish and five hats, unequal on purpose so that a lookup bounded by the wrong table is
// noticed. Only fish 1 has a hat anchor, and entries not set here keep their defaults.
ShopCatalogue Small() {
    ShopCatalogue c;
    c.shopItems.resize(2);
    c.shopItems[0].name = "Guppy";
    c.shopItems[1].name = "Shark";
    c.shopItems[1].currency = Currency::Ads;
    c.shopItems[1].price = 900;
    c.shopItems[1].hatTransform.push_back(std::make_shared<engine::Template>("HatAnchor0"));
    c.hatIcons.resize(5);
    c.hatIcons[4].name = "Crown";
    c.hatIcons[4].price = 300;
    return c;
}

TEST(ShopCatalogue, NewEntriesCostAHundredPearls) {
    HatItemData hat;
    EXPECT_EQ(hat.name, "Insanato Hat");
    EXPECT_EQ(hat.price, 100);
    EXPECT_EQ(hat.currency, Currency::Pearl);
    ShopItemData fish;
    EXPECT_EQ(fish.price, 100);
    EXPECT_EQ(fish.currency, Currency::Pearl);
}

TEST(ShopCatalogue, LookupsPastTheEndLogAndReturnTheNeutralValue) {
    const ShopCatalogue c = Small();
    LogCapture log;
    // Index 2 is the first past the two fish, as 5 is for the hats below; the larger indexes check
    // that distance makes no difference.
    EXPECT_EQ(c.GetPrice(2), 0);
    EXPECT_TRUE(log.Has("Price of fish 2 not found!"));
    EXPECT_EQ(c.GetName(7), "");
    EXPECT_TRUE(log.Has("Fish name 7 not found!"));
    EXPECT_EQ(c.GetFish(2), nullptr);
    EXPECT_TRUE(log.Has("Fish 2 not found!"));
    EXPECT_EQ(c.GetFishIcon(3), nullptr);
    EXPECT_TRUE(log.Has("Fish icon 3 not found!"));
    EXPECT_EQ(c.GetCurrency(2), Currency::Pearl);
    EXPECT_TRUE(log.Has("Currency of fish 2 not found!"));
    EXPECT_EQ(c.GetHatPrice(5), 0);
    EXPECT_TRUE(log.Has("Price of hat 5 not found!"));
    EXPECT_EQ(c.GetHatName(5), "");
    EXPECT_TRUE(log.Has("Hat name 5 not found!"));
    EXPECT_EQ(c.GetHatCurrency(5), Currency::Pearl);
    EXPECT_TRUE(log.Has("Currency of Hat 5 not found!"));
    EXPECT_EQ(c.GetHatIcon(9), nullptr);
    EXPECT_TRUE(log.Has("Hat icon 9 not found!"));
    EXPECT_EQ(c.GetPrice(-1), 0);  // a negative index is refused the same way
    EXPECT_TRUE(log.Has("Price of fish -1 not found!"));
}

TEST(ShopCatalogue, HatAnchorsAreLookedUpPerFish) {
    const ShopCatalogue c = Small();
    LogCapture log;
    ASSERT_NE(c.GetHat(1, 0), nullptr);
    EXPECT_EQ(c.GetHat(1, 0)->name, "HatAnchor0");
    // Fish 1 holds a single anchor, so hat 3 misses here although the hat table has five entries.
    // Fish 6 below misses one step earlier, with the same wording.
    EXPECT_EQ(c.GetHat(1, 3), nullptr);
    EXPECT_TRUE(log.Has("Hat 3 of fish 1 not found!"));
    EXPECT_EQ(c.GetHat(6, 0), nullptr);
    EXPECT_TRUE(log.Has("Hat 0 of fish 6 not found!"));
}

TEST(ShopCatalogue, HatLookupsAreBoundedByTheHatTable) {
    // Five hats but only two fish: hat 4 is still found.
    const ShopCatalogue c = Small();
    LogCapture log;
    EXPECT_EQ(c.GetHatName(4), "Crown");
    EXPECT_EQ(c.GetHatPrice(4), 300);
    // Checked before the fish lookups, so it speaks for the two hat lookups alone: a hit writes
    // nothing.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(c.GetCurrency(1), Currency::Ads);
    EXPECT_EQ(c.GetPrice(1), 900);
}

TEST(ShopCatalogue, TheGamesTablesHoldEveryFishAndHat) {
    std::vector<std::string> errors;
    auto c = ShopCatalogue::LoadFromAssets(errors);
    ASSERT_TRUE(c) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(static_cast<int>(c->shopItems.size()), ShopCatalogue::MAX_FISH);
    EXPECT_EQ(static_cast<int>(c->hatIcons.size()), ShopCatalogue::MAX_HAT);
    // The `art` field holds a number as text. Text that is not a number makes std::stoi throw,
    // which also fails the test.
    for (int i = 0; i < ShopCatalogue::MAX_FISH; ++i) {
        EXPECT_FALSE(c->GetName(i).empty()) << i;
        EXPECT_GE(c->GetPrice(i), 0) << i;
        // The shop calls a fish what its art calls it: a name over another fish's picture misleads.
        EXPECT_EQ(c->GetName(i), FishArt::Name(std::stoi(c->shopItems[static_cast<size_t>(i)].art))) << i;
    }
    EXPECT_EQ(c->GetPrice(0), 0);     // the starting fish is free
    EXPECT_EQ(c->GetHatPrice(0), 0);  // hat 0 is no hat
}

TEST(ShopCatalogue, ABadTableNamesTheFileTheFieldAndTheProblem) {
    // Ten empty entries make a valid hat table, since missing fields take their defaults. Every
    // error below therefore comes from the fish table.
    const std::string hats = R"({"hatIcons": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})";
    std::vector<std::string> errors;
    // The path arguments only label the messages: the text comes from a fixture with another name,
    // yet the errors say shop/fish.json.
    auto c = ShopCatalogue::Parse(ReadFixture("enemies_shop_bad_fish.json"), "shop/fish.json", hats,
                                  "shop/hats.json", errors);
    EXPECT_FALSE(c);
    auto has = [&](const std::string& text) {
        for (auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    // One parse reports all of these problems together, so it must not stop at the first bad
    // field.
    EXPECT_TRUE(has("shop/fish.json: shopItems: holds 3 entries; the shop needs 24")) << errors.size();
    EXPECT_TRUE(has("shop/fish.json: shopItems[0].price: must be at least 0 (is -5)"));
    EXPECT_TRUE(has(
        "shop/fish.json: shopItems[1].currency: unknown value \"Gold\"; expected one of Pearl, Ads, None"));
    EXPECT_TRUE(has("shop/fish.json: shopItems[2].colour: unknown field"));
    EXPECT_FALSE(has("shop/hats.json"));

    // `has` reads this same list by reference, so the old messages are removed before the next
    // parse.
    errors.clear();
    EXPECT_FALSE(ShopCatalogue::Parse("{ not json", "shop/fish.json", hats, "shop/hats.json", errors));
    // The brace is column 1 and the space column 2, so the "n" at column 3 is the first character
    // that cannot follow.
    EXPECT_TRUE(has("shop/fish.json: not valid JSON: line 1, column 3"));
}

}  // namespace
}  // namespace reefbite
