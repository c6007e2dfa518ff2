/*
 * Works out where the main camera should look: its present position, then this node's own if that
 * was moved since the last drive, then the damped target, and last the confiner. Enabling and
 * snapping take the same path without damping. The result is written to both transforms and
 * remembered, so the next drive can tell an outside move from its own.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

void FollowCamera::Follow(Transform* target) {
    follow_ = target;
    followObject_ = target ? target->gameObject()->ref() : Ref<GameObject>();
}

Transform* FollowCamera::follow() const {
    return followObject_ ? follow_ : nullptr;
}

void FollowCamera::OnEnable() {
    Drive(true);
}
void FollowCamera::Snap() {
    Drive(true);
}
void FollowCamera::LateUpdate() {
    Drive(false);
}

Vec2 FollowCamera::Confine(Vec2 wanted, Vec2 h, const Rect& box) {
    // A box from 0 to 20 with a half view of 5 holds the centre within 5..15. The width test also
    // keeps each clamp's lower bound below its upper one.
    Vec2 mn = box.Min(), mx = box.Max();
    Vec2 out = wanted;
    // A box narrower than the view keeps the view centred on it.
    out.x = (mx.x - mn.x) <= 2 * h.x ? box.center.x : std::clamp(wanted.x, mn.x + h.x, mx.x - h.x);
    out.y = (mx.y - mn.y) <= 2 * h.y ? box.center.y : std::clamp(wanted.y, mn.y + h.y, mx.y - h.y);
    return out;
}

void FollowCamera::Drive(bool snap) {
    Camera* cam = Camera::main();
    if (!cam) return;
    cam->orthographicSize = orthographicSize;
    Vec3 pos = cam->transform().position();
    Vec2 wanted = pos.xy();
    const Vec3 own = transform().position();
    // With framing off the view goes where the follow camera's own node was moved to.
    if (hasPlaced_ && !(own.xy() == placed_)) wanted = own.xy();
    if (framingEnabled && follow()) {
        Vec2 target = follow()->position().xy();
        if (snap || damping <= 0)
            wanted = target;
        else {
            // The share closed depends on elapsed time, so frame rate hardly matters: after
            // `damping` seconds about 95% (1 - e^-3) of the gap to a still target is gone.
            float k = 1.0f - std::exp(-Time::Current().deltaTime * 3.0f / damping);
            wanted = Vec2::Lerp(pos.xy(), target, k);
        }
    }
    if (hasConfiner) wanted = Confine(wanted, cam->halfExtents(), confiner);
    cam->transform().SetPosition({wanted.x, wanted.y, pos.z});
    transform().SetPosition({wanted.x, wanted.y, own.z});
    placed_ = wanted;
    hasPlaced_ = true;
}

}  // namespace engine
