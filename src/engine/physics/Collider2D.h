#pragma once
#include <vector>
// Box and circle colliders. An enabled collider on an active object takes part in trigger contacts;
// disabling it, or deactivating its object, reports a leave to whatever it touched.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A collider's shape in world space.
struct WorldShape {
    enum class Kind { Circle, Box } kind = Kind::Circle;
    Vec2 center;
    float radius = 0;  // circle
    Vec2 half;         // box half extents
    Vec2 axisX{1, 0};  // box axes
    Vec2 axisY{0, 1};
    Rect Bounds() const;
    bool Contains(Vec2 p) const;
};

class Collider2D : public Component {
public:
    /// Triggers report enter and leave; two non-triggers never touch.
    bool isTrigger = true;
    Vec2 offset{};

    virtual WorldShape GetWorldShape() const = 0;
    uint32_t colliderId() const { return id_; }
    bool OverlapPoint(Vec2 p) const { return GetWorldShape().Contains(p); }
    /// World-space bounds (the confiner of the follow camera uses a box's).
    Rect bounds() const { return GetWorldShape().Bounds(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    uint32_t id_ = 0;
    uint32_t slot_ = 0;                  // index in the world's list
    std::vector<uint64_t> contactKeys_;  // the contacts it is in
    bool registered_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    WorldShape GetWorldShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    WorldShape GetWorldShape() const override;
};

}  // namespace engine
