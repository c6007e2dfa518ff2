/*
 * Measures how far a world point lies from an object's box. Shape supplies the box, drawn bounds
 * if it finds them and `box` otherwise, together with the transform out of that box's space, and
 * the two public measurements build on it. Enabled areas sit in one shared list, joined on enable
 * and left on disable.
 */
#include "engine/input/TapArea.h"

#include <algorithm>

#include "engine/core/DrawnShape.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::vector<TapArea*>& Registry() {
    static std::vector<TapArea*> all;
    return all;
}

}  // namespace

Rect TapArea::Shape(Affine2& toWorld) const {
    const GameObject* g = frame ? frame.get() : gameObject();
    const DrawnShape* shape = g->GetComponentInChildren<DrawnShape>();
    // A null shape casts to null, so the fallback below also covers objects without a drawing.
    const auto* drawing = dynamic_cast<const Component*>(shape);
    Rect drawn;
    if (drawing && shape->DrawnBounds(drawn)) {
        toWorld = drawing->transform().localToWorld();
        return drawn;
    }
    toWorld = g->transform().localToWorld();
    return box;
}

float TapArea::DistanceTo(Vec2 world) const {
    Affine2 toWorld;
    const Rect shape = Shape(toWorld);
    const Vec2 local = toWorld.Inverse().Apply(world);
    const Vec2 lo = shape.Min(), hi = shape.Max();
    // A point inside clamps to itself, giving distance 0.
    const Vec2 nearest{std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y)};
    // Measured back in the world, so a scaled or squashed fish keeps true distances.
    return (toWorld.Apply(nearest) - world).Length();
}

Vec2 TapArea::Centre() const {
    Affine2 toWorld;
    const Rect shape = Shape(toWorld);
    return toWorld.Apply(shape.center);
}

void TapArea::OnEnable() {
    Registry().push_back(this);
}

void TapArea::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<TapArea*>& TapArea::All() {
    return Registry();
}

}  // namespace engine
