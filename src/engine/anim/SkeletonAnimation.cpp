#include "engine/anim/SkeletonAnimation.h"

#include "engine/time/Time.h"

namespace engine {

void SkeletonAnimation::Initialize() {
    SkeletonRenderer::Initialize();
    state_.reset();
    if (!skeleton_) return;
    state_ = std::make_unique<AnimationState>(skeletonData);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, true);
    ApplyNow();
}

void SkeletonAnimation::ApplyNow() {
    if (!skeleton_ || !state_) return;
    // Bones start from the setup pose every frame so a bone the new animation does not key returns
    // to rest instead of keeping the last animation's pose.
    skeleton_->SetBonesToSetupPose();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt) {
    if (!state_) return;
    state_->Update(dt * timeScale);
    ApplyNow();
}

void SkeletonAnimation::Update() {
    Advance(Time::Current().deltaTime);
}

}  // namespace engine
