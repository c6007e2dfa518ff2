#pragma once
// A follow camera that drives the main camera: it tracks a target (when framing is on), keeps the
// view inside a bounding box (the confiner) and sets the lens size. Active only while its object is.
// Its own transform stands where the view is: with framing off, moving it (a tween, a routine) moves
// the view, and moving the main camera directly works too; whichever was moved last wins.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class FollowCamera : public Component {
public:
    /// The lens: half the view height in world units.
    float orthographicSize = 5;
    /// Tracks the follow target; when off, the camera stays where it is (still confined).
    bool framingEnabled = true;
    /// Seconds to close most of the gap to the target; 0 snaps.
    float damping = 0.15f;
    bool hasConfiner = false;
    Rect confiner{};

    void Follow(Transform* target);
    Transform* follow() const;
    void SetConfiner(const Rect& r) {
        confiner = r;
        hasConfiner = true;
    }
    /// Jumps to the target at once (no damping), e.g. when a level starts.
    void Snap();

    void OnEnable() override;
    void LateUpdate() override;

    /// Where a view of `halfExtents` centred near `wanted` may sit inside the confiner.
    static Vec2 Confine(Vec2 wanted, Vec2 halfExtents, const Rect& box);

private:
    void Drive(bool snap);
    Transform* follow_ = nullptr;
    Ref<GameObject> followObject_;
    /// Where Drive last put its own transform (a different position means someone moved it).
    Vec2 placed_{};
    bool hasPlaced_ = false;
};

}  // namespace engine
