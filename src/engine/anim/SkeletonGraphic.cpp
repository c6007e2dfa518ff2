/*
 * Plays a skeleton's animations and draws the posed result into a screen rectangle. Initialize
 * builds the skeleton and its animation state together, Update advances the state, and ApplyNow
 * turns it into bone transforms. DrawInRect only reads that pose, so it can be drawn into several
 * rectangles without advancing the animation.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonGraphic::Initialize() {
    skeleton_.reset();
    state_.reset();
    if (!skeletonData) return;
    skeleton_ = std::make_unique<Skeleton>(skeletonData);
    if (!initialSkinName.empty() && initialSkinName != "default" && !skeleton_->SetSkin(initialSkinName))
        Debug::LogError("Skin not found: \"" + initialSkinName + "\" in skeleton \"" + skeletonData->name + "\"");
    // Runs after the skin is chosen, so the setup attachment names are looked up in that skin.
    skeleton_->SetSlotsToSetupPose();
    state_ = std::make_unique<AnimationState>(skeletonData);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    ApplyNow();
}

void SkeletonGraphic::ApplyNow() {
    if (!skeleton_) return;
    // Without this reset, a bone the current animation does not key would keep the pose an earlier
    // one gave it.
    skeleton_->SetBonesToSetupPose();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Awake() {
    if (!skeleton_) Initialize();
}

void SkeletonGraphic::Update() {
    if (!state_) return;
    state_->Update((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * timeScale);
    ApplyNow();
}

void SkeletonGraphic::Draw(DrawList& list) { DrawInRect(list, screenRect, SortingLayers::UI, uiOrder, 1); }

void SkeletonGraphic::DrawInRect(DrawList& list, const Rect& rect, int layer, int order, float alpha) const {
    if (!skeleton_) return;
    // An explicit scale wins; otherwise a rect 200 high with a `fitSize` of 4 gives 50 pixels per
    // unit.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : (fitSize > 0 ? rect.size.y / fitSize : 1.0f);
    // Skeleton space is y up; the screen is y down from the top left.
    const Affine2 toScreen{ppu, 0, 0, -ppu, rect.center.x + originOffset.x * ppu, rect.center.y - originOffset.y * ppu};
    const Color sk = skeleton_->color;
    const auto& slots = skeleton_->slots();
    const auto& bones = skeleton_->bones();
    for (int idx : skeleton_->drawOrder()) {
        const Slot& s = slots[static_cast<size_t>(idx)];
        if (!s.attachment) continue;
        Color c{color.r * sk.r * s.color.r, color.g * sk.g * s.color.g, color.b * sk.b * s.color.b,
                color.a * sk.a * s.color.a * alpha};
        list.Add(layer, order, s.attachment->mesh, toScreen * bones[static_cast<size_t>(s.data->bone)].world, c, true);
    }
}

}  // namespace engine
