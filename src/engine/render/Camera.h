#pragma once
// An orthographic camera: orthographicSize is half the view height in world units. Screen points are
// pixels with the origin at the bottom left; viewport points run from (0, 0) to (1, 1).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x0b3d66);

    /// The camera that draws the scene (the first one created, unless set).
    static Camera* main();
    static void SetMain(Camera* c);

    float aspect() const;
    /// Half extents of the view in world units.
    Vec2 halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }
    Rect viewRect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
