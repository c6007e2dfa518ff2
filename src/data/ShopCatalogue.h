#pragma once
// What the player can wear: the fish skins and hats with their names, prices and currencies, and for
// each fish its play template, its shop icon and the anchors where hats sit. Fish and hats are known
// by their index in these tables; the saved progress stores those indices.
//
// The tables are read from assets/shop/fish.json and assets/shop/hats.json; the templates come from
// the fish art (AttachArt), since no image files ship with the game. Lookups past the end of a table
// log an error and return the neutral value (nothing, an empty name, Pearl, a price of 0).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Template;
}  // namespace engine

namespace reefbite {

/// How an item is bought: with pearls, by watching one rewarded video, or not at all (locked).
enum class Currency { Pearl = 0, Ads = 1, None = 2 };

const char* ToString(Currency c);

/// One fish of the shop.
struct ShopItemData {
    std::string name;
    /// Hat anchors of this fish, by hat number.
    std::vector<std::shared_ptr<const engine::Template>> hatTransform;
    /// The fish as used in play (a skeletal fish body).
    std::shared_ptr<const engine::Template> fish;
    /// Shop and main-home icon: child 0 the unlocked look, child 1 the locked look, "Hat" under child 0.
    std::shared_ptr<const engine::Template> fishIcon;
    Currency currency = Currency::Pearl;
    int price = 100;
    /// Which fish art builds the templates (the data file's "art").
    std::string art;
};

/// One hat of the shop; hat 0 is the no-hat entry.
struct HatItemData {
    std::string name = "Insanato Hat";
    std::shared_ptr<const engine::Template> hatIcon;
    Currency currency = Currency::Pearl;
    int price = 100;
    std::string art;
};

class ShopCatalogue {
public:
    /// Shop cells created per page.
    static constexpr int MAX_ITEM = 30;
    /// Fish skins offered; enemies draw random skins below this number.
    static constexpr int MAX_FISH = 24;
    /// Hats offered.
    static constexpr int MAX_HAT = 10;
    /// Trails a fish can wear.
    static constexpr int MAX_TRAIL = 6;

    static constexpr const char* FISH_FILE = "shop/fish.json";
    static constexpr const char* HATS_FILE = "shop/hats.json";

    std::vector<ShopItemData> shopItems;
    std::vector<HatItemData> hatIcons;

    /// The catalogue the game uses (an empty one until SetCurrent).
    static const ShopCatalogue& Current();
    static std::shared_ptr<ShopCatalogue> CurrentShared();
    static void SetCurrent(std::shared_ptr<ShopCatalogue> catalogue);

    /// Reads the two tables from the asset files. Every problem is appended to `errors` as
    /// "file: field: reason"; on any error the result is empty.
    static std::optional<ShopCatalogue> LoadFromAssets(std::vector<std::string>& errors);
    /// Parses the two tables from JSON texts; `fishFile` and `hatsFile` name them in messages.
    static std::optional<ShopCatalogue> Parse(const std::string& fishJson, const std::string& fishFile,
                                              const std::string& hatsJson, const std::string& hatsFile,
                                              std::vector<std::string>& errors);

    /// Reads the fish table alone from a file outside the assets (the difficulty tool's --shop); nullopt,
    /// with every problem in `errors`, when anything is wrong.
    static std::optional<std::vector<ShopItemData>> LoadFishFile(const std::string& path,
                                                                 std::vector<std::string>& errors);

    /// Fills the templates of every fish (play body, icon, hat anchors) and the hat icons.
    using FishArtBuilder = std::function<void(int fish, ShopItemData& item)>;
    using HatArtBuilder = std::function<void(int hat, HatItemData& item)>;
    void AttachArt(const FishArtBuilder& fish, const HatArtBuilder& hat);

    std::shared_ptr<const engine::Template> GetFish(int fish) const;
    std::shared_ptr<const engine::Template> GetHat(int fish, int hat) const;
    std::shared_ptr<const engine::Template> GetFishIcon(int fishIcon) const;
    std::string GetName(int fish) const;
    Currency GetCurrency(int fish) const;
    int GetPrice(int fish) const;
    std::shared_ptr<const engine::Template> GetHatIcon(int hat) const;
    std::string GetHatName(int hat) const;
    Currency GetHatCurrency(int hat) const;
    int GetHatPrice(int hat) const;

private:
    const ShopItemData* FishAt(int fish, const char* what) const;
    const HatItemData* HatAt(int hat, const char* what) const;
};

}  // namespace reefbite
