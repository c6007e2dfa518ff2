#include "data/ShopCatalogue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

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
    CurrentSlot() = c ? std::move(c) : std::make_shared<ShopCatalogue>();
}

namespace {

using nlohmann::json;

/// Collects "file: path: reason" messages while one file is read.
struct Reader {
    const std::string& file;
    std::vector<std::string>& errors;
    void Error(const std::string& path, const std::string& reason) const {
        errors.push_back(file + ": " + path + ": " + reason);
    }
};

bool ReadCurrency(const Reader& r, const json& j, const std::string& path, Currency& out) {
    if (!j.is_string()) {
        r.Error(path, "must be \"Pearl\", \"Ads\" or \"None\"");
        return false;
    }
    const std::string v = j.get<std::string>();
    if (v == "Pearl")
        out = Currency::Pearl;
    else if (v == "Ads")
        out = Currency::Ads;
    else if (v == "None")
        out = Currency::None;
    else {
        r.Error(path, "unknown currency \"" + v + "\" (use \"Pearl\", \"Ads\" or \"None\")");
        return false;
    }
    return true;
}

bool ReadPrice(const Reader& r, const json& j, const std::string& path, int& out) {
    if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 2147483647LL) {
        r.Error(path, "must be a whole number of pearls from 0 up");
        return false;
    }
    out = j.get<int>();
    return true;
}

bool ReadString(const Reader& r, const json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) {
        r.Error(path, "must be a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

/// Reads the array `key` of the file's top object; every entry goes through `entry`.
template <class Item, class Fn>
bool ReadTable(const Reader& r, const std::string& text, const char* key, size_t want, std::vector<Item>& out,
               Fn entry) {
    json root = json::parse(text, nullptr, false, true);
    if (root.is_discarded()) {
        r.Error("(file)", "not valid JSON");
        return false;
    }
    if (!root.is_object() || !root.contains(key) || !root[key].is_array()) {
        r.Error(key, "missing: the file must be an object with an array \"" + std::string(key) + "\"");
        return false;
    }
    const json& arr = root[key];
    bool ok = true;
    if (arr.size() < want) {
        r.Error(key,
                "holds " + std::to_string(arr.size()) + " entries; the shop needs " + std::to_string(want));
        ok = false;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        const json& e = arr[i];
        if (!e.is_object()) {
            r.Error(path, "must be an object");
            ok = false;
            continue;
        }
        Item item;
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string field = path + "." + it.key();
            if (!entry(item, it.key(), it.value(), field)) ok = false;
        }
        out.push_back(std::move(item));
    }
    return ok;
}

}  // namespace

std::optional<ShopCatalogue> ShopCatalogue::Parse(const std::string& fishJson, const std::string& fishFile,
                                                  const std::string& hatsJson, const std::string& hatsFile,
                                                  std::vector<std::string>& errors) {
    ShopCatalogue c;
    const Reader fr{fishFile, errors};
    bool ok =
        ReadTable(fr, fishJson, "shopItems", MAX_FISH, c.shopItems,
                  [&](ShopItemData& item, const std::string& k, const json& v, const std::string& path) {
                      if (k == "name") return ReadString(fr, v, path, item.name);
                      if (k == "art") return ReadString(fr, v, path, item.art);
                      if (k == "currency") return ReadCurrency(fr, v, path, item.currency);
                      if (k == "price") return ReadPrice(fr, v, path, item.price);
                      fr.Error(path, "unknown field (known: name, art, currency, price)");
                      return false;
                  });
    const Reader hr{hatsFile, errors};
    ok = ReadTable(hr, hatsJson, "hatIcons", MAX_HAT, c.hatIcons,
                   [&](HatItemData& item, const std::string& k, const json& v, const std::string& path) {
                       if (k == "name") return ReadString(hr, v, path, item.name);
                       if (k == "art") return ReadString(hr, v, path, item.art);
                       if (k == "currency") return ReadCurrency(hr, v, path, item.currency);
                       if (k == "price") return ReadPrice(hr, v, path, item.price);
                       hr.Error(path, "unknown field (known: name, art, currency, price)");
                       return false;
                   }) &&
         ok;
    if (!ok) return std::nullopt;
    return c;
}

std::optional<ShopCatalogue> ShopCatalogue::LoadFromAssets(std::vector<std::string>& errors) {
    auto fish = engine::Assets::ReadText(FISH_FILE);
    auto hats = engine::Assets::ReadText(HATS_FILE);
    if (!fish) errors.push_back(std::string(FISH_FILE) + ": cannot be read (is the asset folder complete?)");
    if (!hats) errors.push_back(std::string(HATS_FILE) + ": cannot be read (is the asset folder complete?)");
    if (!fish || !hats) return std::nullopt;
    return Parse(*fish, FISH_FILE, *hats, HATS_FILE, errors);
}

void ShopCatalogue::AttachArt(const FishArtBuilder& fish, const HatArtBuilder& hat) {
    if (fish)
        for (size_t i = 0; i < shopItems.size(); ++i) fish(static_cast<int>(i), shopItems[i]);
    if (hat)
        for (size_t i = 0; i < hatIcons.size(); ++i) hat(static_cast<int>(i), hatIcons[i]);
}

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
    return item ? item->fish : nullptr;
}

std::shared_ptr<const engine::Template> ShopCatalogue::GetHat(int fish, int hat) const {
    const std::string error =
        "Hat " + std::to_string(hat) + " of fish " + std::to_string(fish) + " not found!";
    if (fish < 0 || fish >= static_cast<int>(shopItems.size())) {
        engine::Debug::LogError(error);
        return nullptr;
    }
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
