#pragma once
// A skeleton that plays animations: each frame the animation state advances by the frame's game time
// (times `timeScale`), poses the skeleton and updates its bones. Event and completion notices are
// delivered during this update, on the main thread.
#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"

namespace engine {

class SkeletonAnimation : public SkeletonRenderer {
public:
    float timeScale = 1;
    /// Played looping when the skeleton is built, if set.
    std::string startingAnimation;

    void Initialize() override;
    AnimationState* state() const { return state_.get(); }
    /// Applies the current animations to the skeleton and updates its bones now (a skin change shows
    /// at once this way).
    void ApplyNow();
    /// Advances by `dt` seconds of game time, applies and updates the bones.
    void Advance(float dt);

    void Update() override;

private:
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
