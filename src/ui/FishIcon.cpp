/*
 * Builds fish pictures from skeletons scaled to fit a square, and seats a hat on them. Build makes
 * a coloured and a dark copy of the fish and hangs a hat node under the coloured one; Follow
 * places that node on the skeleton's hat bone, and SetHat swaps or hides the picture inside it.
 * Fish and hat share one scale, unitsPerSkeletonUnit, so they stay in proportion at any icon size.
 */
#include "ui/FishIcon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/FishArt.h"
#include "art/HatArt.h"
#include "data/ScriptableDataHats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Visibility.h"
#include "ui/HomeUi.h"

namespace reefbite {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// The fish fills this share of its square.
constexpr float FILL = 0.92f;
constexpr float RAD2DEG = 57.2957795f;

}  // namespace

engine::SkeletonGraphic* FishIcon::Graphic(GameObject* parent, const std::string& name, int fish, float size,
                                           engine::Color tint, const std::string& animation, float hatRoom) {
    GameObject* g = HomeUi::Node(parent, name, HomeUi::CENTER, {size, size});
    auto* s = g->AddComponent<engine::SkeletonGraphic>();
    s->skeletonData = FishArt::Skeleton(fish);
    s->initialSkinName = "default";
    s->startingAnimation = animation;
    s->unscaledTime = true;  // the home and the shop live while the game is paused
    // Fitted and centred by the fish's own outline: a swordfish is far longer than a puffer.
    const engine::Rect b = FishArt::Bounds(fish);
    // The larger side decides: an outline 4 by 2 in a square of 100 gives 92 / 4 = 23 units per
    // skeleton unit. Room for a hat counts as extra height, so it shrinks the fish only when
    // height is the larger side.
    s->unitsPerSkeletonUnit = size * FILL / std::max(b.size.x, b.size.y + hatRoom);
    // Moves the outline's centre to the origin, then down by half the hat room, so the free space
    // lies above the fish.
    s->originOffset = {-b.center.x, -b.center.y - hatRoom * 0.5f};
    s->color = tint;
    s->Initialize();
    return s;
}

GameObject* FishIcon::Build(GameObject* parent, int fish, int hat, float size) {
    GameObject* root = HomeUi::Full(parent, std::to_string(fish));
    // Must stay the root's first child: SetHat reaches the hat through child 0.
    engine::SkeletonGraphic* unlocked = Graphic(root, "unlocked", fish, size, engine::Color::White());
    Graphic(root, "locked", fish, size, engine::Color(0.10f, 0.16f, 0.28f, 0.85f));

    GameObject* hatNode = HomeUi::Node(unlocked->gameObject(), "Hat", HomeUi::CENTER, {1, 1});
    auto* follower = hatNode->AddComponent<FishIcon>();
    follower->fish = unlocked;
    follower->fishIndex = fish;
    GameObject* picture = HomeUi::Node(hatNode, "hatImage", HomeUi::CENTER, {1, 1});
    HomeUi::Img(picture, {});
    // Seats the hat node at once, so the icon is right before any later call to Follow.
    follower->Follow();
    SetHat(root, hat);
    return root;
}

// Expects the tree that Build makes and does nothing when a part of it is absent. A hat that
// cannot be dressed is hidden.
void FishIcon::SetHat(GameObject* icon, int hat) {
    GameObject* first = icon && icon->childCount() > 0 ? icon->GetChild(0) : nullptr;
    GameObject* hatNode = first ? first->Find("Hat") : nullptr;
    if (!hatNode || hatNode->childCount() == 0) return;
    GameObject* picture = hatNode->GetChild(0);
    const auto* fish = hatNode->GetComponent<FishIcon>();
    const float unit = fish && fish->fish ? fish->fish->unitsPerSkeletonUnit : 1;
    ui::SetShown(picture, DressHat(picture, hat, unit));
}

bool FishIcon::DressHat(GameObject* picture, int hat, float unit) {
    const engine::Mesh& mesh = HatArt::Mesh(hat);
    auto* img = picture ? picture->GetComponent<ui::Image>() : nullptr;
    if (!img || mesh.empty()) return false;
    img->SetMesh(mesh);
    const engine::Rect b = mesh.Bounds();
    auto* rt = picture->GetComponent<ui::RectTransform>();
    // Size and offset both come from the mesh's bounds, so the hat keeps its place relative to the
    // seat: a centre at (0.5, 1) with unit 20 lands at (10, 20).
    rt->sizeDelta = b.size * unit;
    picture->transform().SetLocalPosition({b.center.x * unit, b.center.y * unit, 0});
    return true;
}

void FishIcon::Follow() {
    if (!fish || !fish->valid()) return;
    const engine::Skeleton& sk = *fish->skeleton();
    // Every hat of a fish shares one seat: the icon's seat stands where the first hat's place says.
    const std::shared_ptr<const engine::Template> place =
        ScriptableDataHats::Current().GetHatsPos(fishIndex, 0);
    const int bone = place ? sk.FindBone(ScriptableDataHats::HAT_BONE) : -1;
    // Without a place or a hat bone the node keeps its present position.
    if (bone < 0) return;
    // The hat's place is given relative to the bone, so the bone's transform is applied on the
    // left.
    const engine::Affine2 world = sk.bones()[static_cast<size_t>(bone)].world *
                                  engine::Affine2::TRS({place->position.x, place->position.y},
                                                       place->rotation, {place->scale.x, place->scale.y});
    const float s = fish->unitsPerSkeletonUnit;
    const Vec2 p = world.Apply({0, 0});
    engine::Transform& t = transform();
    // The same offset and scale as the fish itself: p.x = 3 with offset -1 and scale 20 gives x =
    // 40.
    t.SetLocalPosition({(p.x + fish->originOffset.x) * s, (p.y + fish->originOffset.y) * s, 0});
    t.SetLocalRotation(std::atan2(world.b, world.a) * RAD2DEG);
    // Rotation and scale are read from the transformed x axis alone: (0.6, 0.8) gives about 53
    // degrees and scale 1. The scale is applied evenly to both axes.
    const float scale = std::sqrt(world.a * world.a + world.b * world.b);
    t.SetLocalScale({scale, scale, 1});
}

}  // namespace reefbite
