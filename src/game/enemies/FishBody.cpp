#include "game/enemies/FishBody.h"

#include <functional>

#include "art/FishArt.h"
#include "art/HatArt.h"
#include "data/ScriptableDataHats.h"
#include "data/ShopCatalogue.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BaseAnimSpine.h"

namespace reefbite {

namespace {

// A body whose skeleton `skeleton` gives when a body is made of the template.
std::shared_ptr<engine::Template> Body(std::function<std::shared_ptr<const engine::SkeletonData>()> skeleton,
                                       const std::string& name) {
    auto t = std::make_shared<engine::Template>(name);
    t->Add<engine::SkeletonAnimation>(
        [skeleton](engine::SkeletonAnimation& s) { s.skeletonData = skeleton(); });
    t->Add<BaseAnimSpine>();
    return t;
}

// Hat `hat` in its place on a fish whose hat anchor is `anchor`: its seat on the head bone, its tilt
// and size, and its picture (hat 0 is no hat at all).
std::shared_ptr<const engine::Template> PlacedHat(int hat, const HatAnchor& anchor) {
    auto t = std::make_shared<engine::Template>("Hat " + std::to_string(hat));
    t->position = {anchor.position.x, anchor.position.y, 0};
    t->rotation = anchor.rotation;
    t->scale = {anchor.scale, anchor.scale, 1};
    // Hat 0 still yields a template, just without a picture, so a hat's number stays equal to its
    // index in the lists.
    if (hat > 0)
        t->Add<engine::SpriteRenderer>([hat](engine::SpriteRenderer& r) {
            r.SetMesh(HatArt::Mesh(hat));
            r.sortingOrder = 5;  // over the fish's own parts
        });
    return t;
}

// The seat of the hats: a "Hat" child that rides the fish's head bone at the hat's place.
std::shared_ptr<engine::Template> HatSeat(const engine::Template& placed) {
    auto seat = std::make_shared<engine::Template>("Hat");
    const engine::Vec2 at{placed.position.x, placed.position.y};
    // The offset is captured by value because `placed` is only a reference and the setup function
    // may run after it is gone.
    seat->Add<engine::BoneFollower>([at](engine::BoneFollower& f) {
        f.boneName = ScriptableDataHats::HAT_BONE;
        f.offset = at;
    });
    seat->AddChild(std::make_shared<engine::Template>("Placeholder"));
    return seat;
}

// A placed hat as the play body wears it: the seat already stands at the hat's place.
std::shared_ptr<const engine::Template> WornHat(const engine::Template& placed) {
    auto t = std::make_shared<engine::Template>(placed);
    // Only the position is cleared; tilt and size stay. The seat's follower already adds the
    // position, so keeping it would shift the hat twice.
    t->position = {};
    return t;
}

}  // namespace

std::shared_ptr<const engine::Template> FishBody::Make(std::shared_ptr<const engine::SkeletonData> data,
                                                       const std::string& name) {
    return Body([data] { return data; }, name);
}

void FishBody::AttachFishArt(ShopCatalogue& catalogue) {
    auto hats = std::make_shared<ScriptableDataHats>();
    hats->fishes.resize(catalogue.shopItems.size());
    catalogue.AttachArt(
        [&hats](int fish, ShopItemData& item) {
            int art = fish;
            if (!item.art.empty()) {
                try {
                    art = std::stoi(item.art);
                } catch (...) {
                    engine::Debug::LogError("Shop fish " + std::to_string(fish) + ": art \"" + item.art +
                                            "\" is not a fish number; using fish " + std::to_string(fish));
                }
            }
            const HatAnchor anchor = FishArt::HatAnchorOf(art);
            HatPosition& places = hats->fishes[static_cast<size_t>(fish)];
            places.hatTransform.clear();
            for (int hat = 0; hat < ShopCatalogue::MAX_HAT; ++hat)
                places.hatTransform.push_back(PlacedHat(hat, anchor));
            // The skin's skeleton (its art tessellated) is built when a body is first made of it,
            // when the skin is first shown, not for all the shop's skins at start-up.
            auto body = Body([art] { return FishArt::Skeleton(art); }, "Fish " + std::to_string(fish));
            body->AddChild(HatSeat(*places.hatTransform[0]));
            body->links.push_back([](engine::GameObject& root) {
                engine::GameObject* seat = root.Find("Hat");
                auto* follower = seat ? seat->GetComponent<engine::BoneFollower>() : nullptr;
                if (follower) follower->skeletonRenderer = root.GetComponent<engine::SkeletonRenderer>();
            });
            item.fish = body;
            item.hatTransform.clear();
            for (const auto& placed : places.hatTransform) item.hatTransform.push_back(WornHat(*placed));
        },
        nullptr);
    ScriptableDataHats::SetCurrent(std::move(hats));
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
