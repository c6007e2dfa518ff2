/*
 * Serves one shared skeleton, a single root bone built on the first call, for every fish index;
 * only the name depends on the index.
 */
#include "game/art/FishArt.h"

namespace reefbite {

std::shared_ptr<const engine::SkeletonData> FishArt::Skeleton(int) {
    static auto data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "fish";
        d->bones.push_back({"root"});
        return d;
    }();
    return data;
}
std::string FishArt::Name(int fishIndex) { return "Fish " + std::to_string(fishIndex); }
HatAnchor FishArt::HatAnchorOf(int) { return {}; }
const std::string& FishArt::LoadErrors() {
    static const std::string none;
    return none;
}

}  // namespace reefbite
