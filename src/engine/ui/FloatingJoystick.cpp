/*
 * Turns the first touch into a steering direction. Update takes hold when a touch begins clear of
 * the UI, measures later positions from that origin in the object's own space and feeds the result
 * to Input. Release resets the stick when the touch ends or vanishes, or the component is
 * disabled.
 */
#include "engine/ui/FloatingJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Visibility.h"

namespace engine::ui {

namespace {

void Place(GameObject* g, Vec2 at) {
    if (!g) return;
    // A RectTransform is moved by its anchored position, from which its Layout derives the local
    // one.
    if (auto* rt = g->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(at);
    else
        g->transform().SetLocalPosition({at.x, at.y, 0});
}

}  // namespace

Vec2 FloatingJoystick::ToLocal(Vec2 screen) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return screen;
    const Affine2& m = rt->localToScreen();
    // A collapsed matrix cannot be inverted, so the point is returned as it came.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return screen;
    return m.Inverse().Apply(screen);
}

void FloatingJoystick::Release() {
    held_ = false;
    direction_ = {};
    Hide(ring);
    // Only let go of what this stick set: a pad or a script may be steering.
    if (fed_) Input::SetJoystick({});
    fed_ = false;
}

void FloatingJoystick::OnDisable() {
    Release();
}

void FloatingJoystick::Update() {
    if (Input::touchCount() == 0) {
        if (held_) Release();
        return;
    }
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began: {
            // Still held here means the previous touch's end was not seen.
            if (held_) Release();
            // A finger on a button or a panel is that control's, not the stick's.
            if (EventSystem::IsPointerOverUI(touch.position)) return;
            held_ = true;
            origin_ = ToLocal(touch.position);
            Place(ring, origin_);
            Place(knob, {});
            Show(ring);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (!held_) return;
            Vec2 offset = ToLocal(touch.position) - origin_;
            const float r = radius > 0 ? radius : 1;
            if (offset.Length() > r) offset = offset.Normalized() * r;
            Place(knob, offset);
            const Vec2 d = offset / r;
            // With radius 150, an offset of 300 is cut to 150 and gives length 1; an offset of 15
            // gives 0.1, below the default dead zone, so it steers nowhere although the knob has
            // moved.
            direction_ = d.Length() < deadZone ? Vec2{} : d;
            Input::SetJoystick(direction_);
            fed_ = true;
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (held_) Release();
            break;
    }
}

}  // namespace engine::ui
