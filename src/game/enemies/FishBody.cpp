#include "game/enemies/FishBody.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/art/FishArt.h"
#include "game/enemies/BaseAnimSpine.h"
#include "shop/ShopCatalogue.h"

namespace reefbite {

std::shared_ptr<const engine::Template> FishBody::Make(std::shared_ptr<const engine::SkeletonData> data,
                                                       const std::string& name) {
    auto t = std::make_shared<engine::Template>(name);
    t->Add<engine::SkeletonAnimation>([data](engine::SkeletonAnimation& s) { s.skeletonData = data; });
    t->Add<BaseAnimSpine>();
    return t;
}

void FishBody::AttachFishArt(ShopCatalogue& catalogue) {
    catalogue.AttachArt(
        [](int fish, ShopItemData& item) {
            int art = fish;
            if (!item.art.empty()) {
                try {
                    art = std::stoi(item.art);
                } catch (...) {
                    engine::Debug::LogError("Shop fish " + std::to_string(fish) + ": art \"" + item.art +
                                            "\" is not a fish number; using fish " + std::to_string(fish));
                }
            }
            item.fish = Make(FishArt::Skeleton(art), "Fish " + std::to_string(fish));
        },
        nullptr);
}

void FishBody::InstallShop(std::vector<std::string>* errors) {
    std::vector<std::string> problems;
    auto loaded = ShopCatalogue::LoadFromAssets(problems);
    auto catalogue = std::make_shared<ShopCatalogue>();
    if (loaded) {
        *catalogue = std::move(*loaded);
    } else {
        for (const std::string& p : problems) engine::Debug::LogError(p);
        catalogue->shopItems.resize(ShopCatalogue::MAX_FISH);
        for (int i = 0; i < ShopCatalogue::MAX_FISH; ++i) catalogue->shopItems[i].name = FishArt::Name(i);
        catalogue->hatIcons.resize(ShopCatalogue::MAX_HAT);
    }
    AttachFishArt(*catalogue);
    ShopCatalogue::SetCurrent(catalogue);
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
}

}  // namespace reefbite
