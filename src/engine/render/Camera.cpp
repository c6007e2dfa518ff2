/*
 * Converts points between world, viewport and screen, and keeps track of the main camera. World
 * and screen points meet in viewport space, so rotation and zoom are handled only in the
 * world-viewport pair and the pixel size only in the viewport-screen pair. The screen size is read
 * afresh on each call, so results follow a window resize.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
Camera* gMain = nullptr;
}

Camera* Camera::main() {
    return gMain;
}
void Camera::SetMain(Camera* c) {
    gMain = c;
}

void Camera::Awake() {
    if (!gMain) gMain = this;
}
void Camera::OnDestroy() {
    // No other living camera takes over here: main() stays null until SetMain or the next Awake.
    if (gMain == this) gMain = nullptr;
}

float Camera::aspect() const {
    return Screen::Current().height > 0
               ? static_cast<float>(Screen::Current().width) / static_cast<float>(Screen::Current().height)
               : 1.0f;
}

Rect Camera::viewRect() const {
    return {transform().position().xy(), halfExtents() * 2};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec2 c = transform().position().xy();
    Vec2 h = halfExtents();
    // The camera may be rotated about z.
    float r = -transform().rotation() * Deg2Rad;
    // Turning the offset by minus the camera's angle brings it into the camera's own axes. With
    // half extents (10, 5) and a camera at the origin rotated 90 degrees, world (0, 5) becomes l =
    // (5, 0), so viewport (0.75, 0.5).
    Vec2 d = w.xy() - c;
    Vec2 l{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
    return {0.5f + l.x / (2 * h.x), 0.5f + l.y / (2 * h.y), w.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec2 c = transform().position().xy();
    Vec2 h = halfExtents();
    Vec2 l{(v.x - 0.5f) * 2 * h.x, (v.y - 0.5f) * 2 * h.y};
    float r = transform().rotation() * Deg2Rad;
    Vec2 d{l.x * std::cos(r) - l.y * std::sin(r), l.x * std::sin(r) + l.y * std::cos(r)};
    return {c.x + d.x, c.y + d.y, transform().position().z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(Screen::Current().width),
            v.y * static_cast<float>(Screen::Current().height), v.z};
}
Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(Screen::Current().width),
            s.y / static_cast<float>(Screen::Current().height), s.z};
}
Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

}  // namespace engine
