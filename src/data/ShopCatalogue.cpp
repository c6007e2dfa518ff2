/*
 * Loads the shop's fish and hat tables from JSON and answers lookups by index from one shared
 * catalogue. Loading goes through ReadTables, which reads each file with a loader passed in, so
 * assets, plain files and texts share the same checks. A loaded catalogue has names, prices and
 * currencies but no templates until AttachArt runs. SetCurrent then makes it the one the game
 * sees, and the getters check the index before touching a table.
 */
#include "data/ShopCatalogue.h"

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace reefbite {

const char* ToString(Currency c) {
    switch (c) {
        case Currency::Pearl:
            return "Pearl";
        case Currency::Ads:
            return "Ads";
        case Currency::None:
            return "None";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "Pearl";
}

namespace {
std::shared_ptr<ShopCatalogue>& CurrentSlot() {
    static std::shared_ptr<ShopCatalogue> current = std::make_shared<ShopCatalogue>();
    return current;
}
}  // namespace

const ShopCatalogue& ShopCatalogue::Current() {
    return *CurrentSlot();
}
std::shared_ptr<ShopCatalogue> ShopCatalogue::CurrentShared() {
    return CurrentSlot();
}
void ShopCatalogue::SetCurrent(std::shared_ptr<ShopCatalogue> c) {
    // Null puts in an empty catalogue, so the slot is never null and Current can dereference it.
    // Holders of an earlier CurrentShared pointer keep the old catalogue alive.
    CurrentSlot() = c ? std::move(c) : std::make_shared<ShopCatalogue>();
}

namespace {

constexpr const char* kCurrencies[] = {"Pearl", "Ads", "None"};  // in the order of Currency

/// Reads the array `key` of one file's top object into `out` (every entry name, art, currency and
/// price); `load` parses the file into the report. False when anything was reported.
template <class Item, class Load>
bool ReadTable(const std::string& file, Load load, const char* key, size_t want, std::vector<Item>& out,
               std::vector<std::string>& errors) {
    // Problems are gathered per file, because the result must speak for this file alone while
    // `errors` may already hold messages from another.
    std::vector<engine::JsonError> problems;
    {
        engine::JsonReport r(file, problems);
        if (auto doc = load(r)) {
            engine::JsonObject root(r, *doc, "");
            root.Require(key);
            // Only a short table is an error: with 24 wanted, 23 entries are reported and 25 pass.
            if (const engine::Json* a = root.Has(key) ? root.Value().Find(key) : nullptr;
                a && a->is_array() && a->size() < want)
                r.Error(key, "holds " + std::to_string(a->size()) + " entries; the shop needs " +
                                 std::to_string(want));
            root.Array(key, [&](const engine::Json& e, const std::string& path) {
                Item item;
                engine::JsonObject o(r, e, path);
                o.String("name", item.name);
                o.String("art", item.art);
                o.Enum("currency", item.currency, kCurrencies);
                o.Int("price", item.price, engine::JsonRange::AtLeast(0));
                // An entry's place in the array becomes its index, and saved progress stores that
                // index, so reordering the file changes what players own and wear.
                out.push_back(std::move(item));
            });
        }
    }
    for (const engine::JsonError& e : problems) errors.push_back(e.ToString());
    // `out` may hold entries even when this is false, so callers drop it on failure.
    return problems.empty();
}

/// Both tables, each file through its own `load`.
template <class LoadFish, class LoadHats>
std::optional<ShopCatalogue> ReadTables(const std::string& fishFile, LoadFish loadFish,
                                        const std::string& hatsFile, LoadHats loadHats,
                                        std::vector<std::string>& errors) {
    ShopCatalogue c;
    bool ok = ReadTable(fishFile, loadFish, "shopItems", ShopCatalogue::MAX_FISH, c.shopItems, errors);
    // The read stands to the left of `&& ok` so that it runs even after the fish file failed, and
    // one load reports the problems of both files.
    ok = ReadTable(hatsFile, loadHats, "hatIcons", ShopCatalogue::MAX_HAT, c.hatIcons, errors) && ok;
    if (!ok) return std::nullopt;
    return c;
}

}  // namespace

std::optional<ShopCatalogue> ShopCatalogue::Parse(const std::string& fishJson, const std::string& fishFile,
                                                  const std::string& hatsJson, const std::string& hatsFile,
                                                  std::vector<std::string>& errors) {
    // The loaders capture the texts by reference, which works because ReadTables calls them before
    // it returns.
    return ReadTables(
        fishFile, [&](engine::JsonReport& r) { return engine::JsonParseReported(fishJson, r); }, hatsFile,
        [&](engine::JsonReport& r) { return engine::JsonParseReported(hatsJson, r); }, errors);
}

std::optional<ShopCatalogue> ShopCatalogue::LoadFromAssets(std::vector<std::string>& errors) {
    return ReadTables(
        FISH_FILE, [](engine::JsonReport& r) { return engine::JsonLoadAsset(FISH_FILE, r); }, HATS_FILE,
        [](engine::JsonReport& r) { return engine::JsonLoadAsset(HATS_FILE, r); }, errors);
}

std::optional<std::vector<ShopItemData>> ShopCatalogue::LoadFishFile(const std::string& path,
                                                                     std::vector<std::string>& errors) {
    // Filled locally, so a failed load gives the caller no partial list.
    std::vector<ShopItemData> fish;
    if (!ReadTable(
            path, [&](engine::JsonReport& r) { return engine::JsonLoadFile(path, r); }, "shopItems", MAX_FISH,
            fish, errors))
        return std::nullopt;
    return fish;
}

// Each builder gets the index and changes the entry in place. An empty builder skips its table, so
// either kind of art can be attached alone.
void ShopCatalogue::AttachArt(const FishArtBuilder& fish, const HatArtBuilder& hat) {
    if (fish)
        for (size_t i = 0; i < shopItems.size(); ++i) fish(static_cast<int>(i), shopItems[i]);
    if (hat)
        for (size_t i = 0; i < hatIcons.size(); ++i) hat(static_cast<int>(i), hatIcons[i]);
}

// `what` is joined straight to the number and so ends with a space: "Price of fish " and 30 give
// "Price of fish 30 not found!". The pointer leads into the table and holds only while the table
// is not resized.
const ShopItemData* ShopCatalogue::FishAt(int fish, const char* what) const {
    if (fish < 0 || fish >= static_cast<int>(shopItems.size())) {
        engine::Debug::LogError(std::string(what) + std::to_string(fish) + " not found!");
        return nullptr;
    }
    return &shopItems[fish];
}

const HatItemData* ShopCatalogue::HatAt(int hat, const char* what) const {
    if (hat < 0 || hat >= static_cast<int>(hatIcons.size())) {
        engine::Debug::LogError(std::string(what) + std::to_string(hat) + " not found!");
        return nullptr;
    }
    return &hatIcons[hat];
}

std::shared_ptr<const engine::Template> ShopCatalogue::GetFish(int fish) const {
    const ShopItemData* item = FishAt(fish, "Fish ");
    // Null has two causes: a bad index, which FishAt logs, or an entry whose art is not attached,
    // which passes silently.
    return item ? item->fish : nullptr;
}

std::shared_ptr<const engine::Template> ShopCatalogue::GetHat(int fish, int hat) const {
    // Built up front because either check below may log it; FishAt is not used since its message
    // names only one number.
    const std::string error =
        "Hat " + std::to_string(hat) + " of fish " + std::to_string(fish) + " not found!";
    if (fish < 0 || fish >= static_cast<int>(shopItems.size())) {
        engine::Debug::LogError(error);
        return nullptr;
    }
    // Anchors belong to each fish and are empty until its art is attached; until then any hat
    // number logs an error here.
    const auto& anchors = shopItems[fish].hatTransform;
    if (hat < 0 || hat >= static_cast<int>(anchors.size())) {
        engine::Debug::LogError(error);
        return nullptr;
    }
    return anchors[hat];
}

std::shared_ptr<const engine::Template> ShopCatalogue::GetFishIcon(int fishIcon) const {
    const ShopItemData* item = FishAt(fishIcon, "Fish icon ");
    return item ? item->fishIcon : nullptr;
}
std::string ShopCatalogue::GetName(int fish) const {
    const ShopItemData* item = FishAt(fish, "Fish name ");
    return item ? item->name : std::string();
}
Currency ShopCatalogue::GetCurrency(int fish) const {
    const ShopItemData* item = FishAt(fish, "Currency of fish ");
    return item ? item->currency : Currency::Pearl;
}
int ShopCatalogue::GetPrice(int fish) const {
    const ShopItemData* item = FishAt(fish, "Price of fish ");
    return item ? item->price : 0;
}
// This and the hat lookups below use the hat table alone, so a hat can have an icon and a price
// without having an anchor on a given fish.
std::shared_ptr<const engine::Template> ShopCatalogue::GetHatIcon(int hat) const {
    const HatItemData* item = HatAt(hat, "Hat icon ");
    return item ? item->hatIcon : nullptr;
}
std::string ShopCatalogue::GetHatName(int hat) const {
    const HatItemData* item = HatAt(hat, "Hat name ");
    return item ? item->name : std::string();
}
Currency ShopCatalogue::GetHatCurrency(int hat) const {
    const HatItemData* item = HatAt(hat, "Currency of Hat ");
    return item ? item->currency : Currency::Pearl;
}
int ShopCatalogue::GetHatPrice(int hat) const {
    const HatItemData* item = HatAt(hat, "Price of hat ");
    return item ? item->price : 0;
}

}  // namespace reefbite
