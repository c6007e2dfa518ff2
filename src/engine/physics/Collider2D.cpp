/*
 * Turns box and circle components into world-space shapes and keeps them in the current physics
 * world while enabled. Shapes are computed from the transform on each call, so nothing is cached.
 * With no current world, enabling and disabling do nothing here.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Rect WorldShape::Bounds() const {
    if (kind == Kind::Circle) return {center, {radius * 2, radius * 2}};
    // Projects the rotated half extents onto the world axes: half {2, 1} turned 90 degrees gives
    // ex 1 and ey 2.
    float ex = std::fabs(axisX.x) * half.x + std::fabs(axisY.x) * half.y;
    float ey = std::fabs(axisX.y) * half.x + std::fabs(axisY.y) * half.y;
    return {center, {ex * 2, ey * 2}};
}

bool WorldShape::Contains(Vec2 p) const {
    Vec2 d = p - center;
    if (kind == Kind::Circle) return d.SqrLength() <= radius * radius;
    return std::fabs(Vec2::Dot(d, axisX)) <= half.x && std::fabs(Vec2::Dot(d, axisY)) <= half.y;
}

void Collider2D::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->Add(this);
}

void Collider2D::OnDisable() {
    if (Physics2D* p = Physics2D::Current()) p->Remove(this);
}

WorldShape BoxCollider2D::GetWorldShape() const {
    const Transform& t = gameObject()->transform();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = t.TransformPoint(offset);
    Vec3 ls = t.lossyScale();
    // A mirrored (negative) scale must not give negative extents, or Contains would fail for every
    // point.
    s.half = {std::fabs(size.x * ls.x) * 0.5f, std::fabs(size.y * ls.y) * 0.5f};
    float r = t.rotation() * Deg2Rad;
    s.axisX = {std::cos(r), std::sin(r)};
    s.axisY = {-s.axisX.y, s.axisX.x};
    return s;
}

WorldShape CircleCollider2D::GetWorldShape() const {
    const Transform& t = gameObject()->transform();
    WorldShape s;
    s.kind = WorldShape::Kind::Circle;
    s.center = t.TransformPoint(offset);
    Vec3 ls = t.lossyScale();
    // A circle stays a circle: scale (2, -3) turns radius 0.5 into 1.5.
    s.radius = radius * std::max(std::fabs(ls.x), std::fabs(ls.y));
    return s;
}

}  // namespace engine
