#pragma once
// The chain across a layer's limit in a chain level. It shakes and flushes red when the player taps
// a fish beyond it (Notice), and breaks apart link by link when the layer below it is cleared
// (BreakChainBody): every link shakes, then drifts, turns and fades away. A broken chain stays
// broken for the rest of the level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace reefbite {

class BreakChain : public engine::Component {
public:
    /// Its children are the chain links, each with a sprite renderer; this object's own transform
    /// when the template sets none.
    engine::Transform* chainBody = nullptr;
    /// The running warning, or none.
    engine::RoutineHandle noticeIE;

    void Awake() override;
    /// Starts the break: one link a frame, the break sound 0.6 seconds after the last.
    void BreakChainBody();
    /// Starts the warning unless one is running.
    void Notice();
    /// The break has started.
    bool IsBroken() const { return broken_; }

private:
    /// (uniform [0, 0.2], uniform [0, 0.5], 0): how far a breaking link drifts.
    engine::Vec3 GetRandomPos() const;
    /// A uniform angle in [-90, 90] degrees: how far a breaking link turns.
    float GetRandomRotation() const;
    engine::Routine breakChainBody();
    engine::Routine notice();

    engine::RoutineHandle breakIE_;
    bool broken_ = false;
};

}  // namespace reefbite
