/*
 * Keeps a skeleton posed by an animation state and draws it scaled into a UI rectangle. Initialize
 * builds the pair, each Update advances the state and re-poses the bones, and both drawing paths
 * work out a transform and hand it to DrawThrough, which draws whatever pose the bones hold.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonGraphic::Initialize() {
    state_.reset();
    // The old state is dropped first, so a failed build leaves both pointers null; ApplyNow tests
    // only skeleton_ and counts on state_ existing with it.
    skeleton_ = SkeletonRenderer::Build(skeletonData, initialSkinName);
    if (!skeleton_) return;
    state_ = std::make_unique<AnimationState>(skeletonData);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    ApplyNow();
}

void SkeletonGraphic::ApplyNow() {
    if (!skeleton_) return;
    // Back to the setup pose first, so bones the animation does not touch keep nothing from the
    // previous pose.
    skeleton_->SetBonesToSetupPose();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Advance(float dt) {
    if (!state_) return;
    state_->Update(dt * timeScale);
    ApplyNow();
}

void SkeletonGraphic::Awake() {
    if (!skeleton_) Initialize();
}

void SkeletonGraphic::Update() {
    Advance(unscaledTime ? Time::Current().unscaledDeltaTime : Time::Current().deltaTime);
}

void SkeletonGraphic::Populate(DrawList& list, const ui::UIDrawContext& ctx) {
    // With unitsPerSkeletonUnit at 0, a rectangle 300 high and fitSize 3 give s = 100.
    float s =
        unitsPerSkeletonUnit > 0 ? unitsPerSkeletonUnit : (fitSize > 0 ? ctx.rect.size.y / fitSize : 1.0f);
    Affine2 local{s, 0, 0, s, ctx.rect.center.x + originOffset.x * s, ctx.rect.center.y + originOffset.y * s};
    DrawThrough(list, ctx.toDraw * local, ctx.layer, ctx.order,
                Combine(Combine(color, stateTint), ctx.inherited));
}

void SkeletonGraphic::DrawInScreenRect(DrawList& list, const Rect& rect, int layer, int order,
                                       Color tint) const {
    float s = unitsPerSkeletonUnit > 0 ? unitsPerSkeletonUnit : (fitSize > 0 ? rect.size.y / fitSize : 1.0f);
    // Skeleton space is y up; draw-list pixels are y down from the top left.
    Affine2 xf{s, 0, 0, -s, rect.center.x + originOffset.x * s, rect.center.y - originOffset.y * s};
    DrawThrough(list, xf, layer, order, Combine(color, tint));
}

void SkeletonGraphic::DrawThrough(DrawList& list, const Affine2& xf, int layer, int order, Color tint) const {
    if (skeleton_) SkeletonRenderer::DrawSkeleton(list, *skeleton_, xf, layer, order, tint, 0, 1 << 30, true);
}

}  // namespace engine
