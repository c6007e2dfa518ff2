#pragma once
// Where an object takes a tap: its drawn shape, not only its trigger collider. A fish's trigger is
// a small circle round its middle, while a player taps wherever the fish is drawn, tail and fins
// included, and fingers are wide. The engine hands a tap to the object nearest the finger among
// those whose collider or tap area lies under it (see Engine::DeliverTaps).
//
// The shape is the bounding box of what a drawing on `frame` (a DrawnShape: a skeleton in its
// current pose) draws, taken in the drawing's own space, so a fish turned or mirrored keeps a box
// that hugs it; without one it is `box`, in `frame`'s local space.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class TapArea : public Component {
public:
    /// The object whose space the shape is in (its skeleton, if it has one, gives the shape); empty:
    /// this object.
    Ref<GameObject> frame;
    /// The shape when the frame has no skeleton, in the frame's local units.
    Rect box{{0, 0}, {1, 1}};
    /// World units round the shape that still count as on it: room for a finger.
    float margin = 0.15f;

    /// World distance from `world` to the shape (0 on or inside it).
    float DistanceTo(Vec2 world) const;
    /// The shape's middle in world space.
    Vec2 Centre() const;

    void OnEnable() override;
    void OnDisable() override;
    /// Every enabled tap area on an active object.
    static const std::vector<TapArea*>& All();

private:
    /// The shape and the transform from its space to the world.
    Rect Shape(Affine2& toWorld) const;
};

}  // namespace engine
