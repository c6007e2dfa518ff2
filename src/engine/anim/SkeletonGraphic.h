#pragma once
// A skeleton that plays animations and draws in screen space, for the UI (the main home's avatar, shop
// icons). It draws into a screen rectangle: the skeleton's origin at the rectangle's centre (moved by
// `originOffset`, in skeleton units), `pixelsPerUnit` screen pixels per skeleton unit (or, when 0, the
// scale that fits `fitSize` skeleton units into the rectangle's height). Screen coordinates have
// their origin at the top left, as the UI's.
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonGraphic : public Renderer {
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    std::string initialSkinName = "default";
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    /// Advance with real time (UI shown while the game is paused) instead of game time.
    bool unscaledTime = false;

    /// The screen rectangle to draw into, in pixels (top-left origin, centre + size).
    Rect screenRect{{270, 480}, {200, 200}};
    float pixelsPerUnit = 0;
    float fitSize = 3;
    Vec2 originOffset{};
    /// UI drawing order (drawn at SortingLayers::UI + uiOrder).
    int uiOrder = 0;

    void Initialize();
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    void ApplyNow();

    void Awake() override;
    void Update() override;
    void Draw(DrawList& list) override;
    /// Draws into `rect` with a group alpha, for a UI toolkit that lays the graphic out itself.
    void DrawInRect(DrawList& list, const Rect& rect, int layer, int order, float alpha) const;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
