#pragma once
// The 24 fish of the game as skeletons. Each fish is described in assets/art/fish.json (body shape,
// fins, palette, pattern, eyes) and built once, on first use, on the shared rig of
// assets/skeletons/fish.json (bones, slots, and the idle, move, attack, skill and hit animations; the
// attack animation carries the "attack" event at the bite). Skins: "default" plus the three growth
// looks "1", "2" and "3" (bigger fins, spikes and a richer pattern as the fish grows).
//
// Fish face +x in skeleton space; the body is about 2 units long at scale 1.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace reefbite {

/// Where a hat sits on a fish: on bone `bone`, at `position` with `rotation` degrees and `scale`.
struct HatAnchor {
    std::string bone = "head";
    engine::Vec2 position{};
    float rotation = 0;
    float scale = 1;
};

class FishArt {
public:
    static constexpr int FISH_COUNT = 24;
    /// The shared skeleton of fish `fishIndex` (clamped to the catalogue); never null.
    static std::shared_ptr<const engine::SkeletonData> Skeleton(int fishIndex);
    static int Count() { return FISH_COUNT; }
    /// The display name of the fish ("Coral Clown"); the shop shows the same names.
    static std::string Name(int fishIndex);
    /// What the fish covers in skeleton space in its setup pose with the first growth look (the
    /// default skin): icons fit and centre it by this.
    static engine::Rect Bounds(int fishIndex);
    /// The hat anchor of a fish (also the skeleton's "hat" bone's setup place).
    static HatAnchor HatAnchorOf(int fishIndex);
    /// Messages about the art files, empty when they loaded cleanly.
    static const std::string& LoadErrors();
};

}  // namespace reefbite
