#pragma once
// The boss's companion: it patrols the boss back and forth between its start and `endPos`, turning it
// around at each end, and while the boss is off screen it puts the HUD's boss marker on the edge of
// the camera zone, on the line from the boss towards `target`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace reefbite {

class Enemy;

class Indicator : public engine::Component {
public:
    /// Physics layer of the camera zone's collider, which the marker's ray hits.
    static constexpr const char* CAMERA_ZONE_LAYER = "CameraZone";

    /// The boss it drives.
    Enemy* enemy = nullptr;
    /// The HUD's boss marker (taken from the HUD at start unless already set).
    engine::GameObject* indicator = nullptr;
    /// The marker lies on the line from the boss to this object.
    engine::GameObject* target = nullptr;
    /// The far end of the patrol, local position.
    engine::Vec3 endPos{};
    /// The boss's points label; counts for visibility.
    engine::GameObject* point = nullptr;
    /// The renderer on this object; counts for visibility.
    engine::Renderer* rd = nullptr;
    /// The near end of the patrol: the local position at start.
    engine::Vec3 oriPos{};
    /// Patrol speed, world units per second.
    float speed = 1.5f;
    bool isMove = true;
    /// The patrol: the leg being swum; each leg starts the next when it ends.
    engine::TweenRef mySequence;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Whether the boss can be seen by the main camera (its position or label inside the view).
    bool IsVisible() const;
    /// The heading after turning around at an end of the patrol, within (-180, 180].
    static float TurnAround(float angle);

private:
    float GetMoveTime(engine::Vec3 pos) const;
    void Turn();
    /// Swims one leg, out to endPos or back to oriPos, then turns and swims the other.
    void Leg(bool out);
    float legTime_ = 0;
};

}  // namespace reefbite
