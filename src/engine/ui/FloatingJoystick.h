#pragma once
// An on-screen joystick that floats: it appears where a finger goes down (not on another control),
// its knob follows the finger up to the ring's edge, and it goes when the finger lifts. Its direction
// (the knob's offset over the ring's radius: length at most 1, zero inside the dead zone or when
// released) is fed to Input::SetJoystick, where keys, a gamepad and scripts feed it too.
//
// The ring and knob are children of the joystick's object, which should fill its canvas; their
// graphics take no touches. Switching the component off lets go of the stick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class FloatingJoystick : public Component {
public:
    /// The ring (moved to the finger) and the knob inside it.
    GameObject* ring = nullptr;
    GameObject* knob = nullptr;
    /// How far the knob travels, canvas units.
    float radius = 150;
    /// Offsets shorter than this fraction of the radius steer nowhere.
    float deadZone = 0.12f;

    /// The direction the stick gives now (zero when released).
    Vec2 direction() const { return direction_; }
    bool held() const { return held_; }

    void Update() override;
    void OnDisable() override;

private:
    void Release();
    /// A screen point (pixels, y up) in the joystick object's own space.
    Vec2 ToLocal(Vec2 screen) const;
    bool held_ = false;
    bool fed_ = false;
    Vec2 origin_{};
    Vec2 direction_{};
};

}  // namespace engine::ui
