#pragma once
// The look of a fish on the UI (the main home's avatar, the shop's cells): an object named by the fish
// number whose first child is the unlocked look (the fish's skeleton swimming in place, with an object
// "Hat" on its head carrying the hat picture as its first child) and whose second child is the locked
// look (the same fish as a dark silhouette).
//
// The component sits on the "Hat" object and keeps it on the fish's head bone every frame, so the hat
// bobs with the idle animation.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
}  // namespace engine

namespace reefbite {

class FishIcon : public engine::Component {
public:
    /// The fish graphic whose head the hat follows.
    engine::SkeletonGraphic* fish = nullptr;
    int fishIndex = 0;

    void LateUpdate() override { Follow(); }
    /// Moves the object onto the fish's head now.
    void Follow();

    /// Builds the icon of fish `fish` under `parent`, `size` canvas units across, wearing hat `hat`
    /// (0: none). The hat picture is there for every icon (hidden for hat 0), so it can be swapped.
    static engine::GameObject* Build(engine::GameObject* parent, int fish, int hat, float size);
    /// A fish skeleton playing `animation` on the UI, `size` canvas units across, fitted and centred by
    /// the fish's own outline with `hatRoom` skeleton units left above it, tinted `tint`.
    static engine::SkeletonGraphic* Graphic(engine::GameObject* parent, const std::string& name, int fish,
                                            float size, engine::Color tint,
                                            const std::string& animation = "idle", float hatRoom = 0.45f);
    /// Puts hat `hat` on an icon made by Build (0 hides the hat).
    static void SetHat(engine::GameObject* icon, int hat);
    /// Gives a UI image object the picture of hat `hat`, sized `unit` canvas units per hat unit, with the
    /// brim's centre at the object's parent origin. Returns false for hat 0 or an unknown hat.
    static bool DressHat(engine::GameObject* picture, int hat, float unit);
};

}  // namespace reefbite
