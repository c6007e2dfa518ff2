#pragma once
// A skeleton that plays animations inside the UI (the main home's avatar, shop icons): a UI graphic
// that draws its posed skeleton into its rect transform. The skeleton's origin sits at the rectangle's
// centre (moved by `originOffset`, in skeleton units) and `fitSize` skeleton units fill the
// rectangle's height (or `unitsPerSkeletonUnit` canvas units per skeleton unit when set).
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public ui::Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }

    std::shared_ptr<const SkeletonData> skeletonData;
    std::string initialSkinName = "default";
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    /// Advance with real time (UI shown while the game is paused) instead of game time.
    bool unscaledTime = false;

    float fitSize = 3;
    float unitsPerSkeletonUnit = 0;
    Vec2 originOffset{};

    /// (Re)builds the skeleton from `skeletonData` with `initialSkinName` and `startingAnimation`.
    void Initialize();
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    /// Applies the animation state and updates the bones now (a skin change shows at once).
    void ApplyNow();
    /// Advances by dt seconds (times timeScale) and applies.
    void Advance(float dt);

    void Awake() override;
    void Update() override;
    void Populate(DrawList& list, const ui::UIDrawContext& ctx) override;
    /// Draws into `rect` given in draw-list pixels (top-left origin), for tools that lay it out themselves.
    void DrawInScreenRect(DrawList& list, const Rect& rect, int layer, int order, Color tint) const;

private:
    void DrawThrough(DrawList& list, const Affine2& xf, int layer, int order, Color tint) const;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
