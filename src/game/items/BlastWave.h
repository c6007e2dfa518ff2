#pragma once
// The blast ring of an exploding bomb: a closed circle drawn by the line renderer on the same object,
// growing from radius 0 at `speed` world units per second of physics time and thinning to nothing as
// it reaches `maxRadius`, where the object deactivates itself and so returns to the blast pool.
// It only draws: nothing is hurt by the ring.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
}

namespace reefbite {

class BlastWave : public engine::Component {
public:
    /// Segments of the ring; the line has pointsCount + 1 points, the last on the first.
    int pointsCount = 32;
    /// Radius at which the ring ends, world units.
    float maxRadius = 3;
    /// Growth of the radius, world units per second.
    float speed = 6;
    /// Line width at radius 0.
    float startWidth = 0.3f;
    engine::LineRenderer* lineRenderer = nullptr;

    void Awake() override;
    /// Every activation starts a new ring.
    void OnEnable() override;
    /// Starts the ring again from radius 0.
    void Blast();
    /// The radius drawn last.
    float radius() const { return radius_; }

private:
    engine::Routine blast();
    void Draw(float r);

    engine::RoutineHandle blastIE_;
    float radius_ = 0;
};

}  // namespace reefbite
