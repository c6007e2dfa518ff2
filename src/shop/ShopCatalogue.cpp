/*
 * Holds the current catalogue for the whole program in one shared slot and replaces it on request.
 * The item lookups here give the same neutral answer for every id: no template or data, an empty
 * name, the Pearl currency and a price of 0.
 */
#include "shop/ShopCatalogue.h"

namespace reefbite {

const char* ToString(Currency c) {
    switch (c) {
        case Currency::Pearl: return "Pearl";
        case Currency::Ads: return "Ads";
        case Currency::None: return "None";
    }
    // Reached only by a value outside the enum, which is named like the default currency.
    return "Pearl";
}

namespace {
// Created on first use with an empty catalogue, so Current can dereference the slot even before
// SetCurrent was called.
std::shared_ptr<ShopCatalogue>& CurrentSlot() {
    static std::shared_ptr<ShopCatalogue> current = std::make_shared<ShopCatalogue>();
    return current;
}
}  // namespace

const ShopCatalogue& ShopCatalogue::Current() { return *CurrentSlot(); }
std::shared_ptr<ShopCatalogue> ShopCatalogue::CurrentShared() { return CurrentSlot(); }
// Null puts in a fresh empty catalogue, which keeps the slot non-null. The replaced one dies
// unless someone still holds it through CurrentShared, so a reference from Current should not be
// kept across this call.
void ShopCatalogue::SetCurrent(std::shared_ptr<ShopCatalogue> c) {
    CurrentSlot() = c ? std::move(c) : std::make_shared<ShopCatalogue>();
}

std::optional<ShopCatalogue> ShopCatalogue::LoadFromAssets(std::vector<std::string>&) { return std::nullopt; }
std::optional<ShopCatalogue> ShopCatalogue::Parse(const std::string&, const std::string&, const std::string&,
                                                  const std::string&, std::vector<std::string>&) {
    return std::nullopt;
}
void ShopCatalogue::AttachArt(const FishArtBuilder&, const HatArtBuilder&) {}
std::shared_ptr<const engine::Template> ShopCatalogue::GetFish(int) const { return nullptr; }
std::shared_ptr<const engine::Template> ShopCatalogue::GetHat(int, int) const { return nullptr; }
std::shared_ptr<const engine::Template> ShopCatalogue::GetFishIcon(int) const { return nullptr; }
std::string ShopCatalogue::GetName(int) const { return {}; }
Currency ShopCatalogue::GetCurrency(int) const { return Currency::Pearl; }
int ShopCatalogue::GetPrice(int) const { return 0; }
std::shared_ptr<const engine::Template> ShopCatalogue::GetHatIcon(int) const { return nullptr; }
std::string ShopCatalogue::GetHatName(int) const { return {}; }
Currency ShopCatalogue::GetHatCurrency(int) const { return Currency::Pearl; }
int ShopCatalogue::GetHatPrice(int) const { return 0; }
const ShopItemData* ShopCatalogue::FishAt(int, const char*) const { return nullptr; }
const HatItemData* ShopCatalogue::HatAt(int, const char*) const { return nullptr; }

}  // namespace reefbite
