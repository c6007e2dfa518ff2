#pragma once
// Draws a posed Skeleton on its object: every slot's attachment mesh through its bone's transform and
// the object's world transform (a negative object scale mirrors the fish), tinted by the renderer
// colour, the skeleton colour and the slot colour. When a SkeletonRenderSeparator splits the skeleton
// into part renderers, the parts draw and this renderer does not.
#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/DrawnShape.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonRenderSeparator;

class SkeletonRenderer : public Renderer, public DrawnShape {
public:
    /// The box round every attachment the posed skeleton draws, in this object's space (taps use it).
    bool DrawnBounds(Rect& out) const override;
    /// The shared data; set before the object wakes, or call Initialize after changing it.
    std::shared_ptr<const SkeletonData> skeletonData;
    /// The skin shown when the skeleton is built ("default" shows only the default skin).
    std::string initialSkinName = "default";

    /// (Re)builds the skeleton from `skeletonData` in its setup pose with `initialSkinName`.
    virtual void Initialize();
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }

    void Awake() override;
    void Draw(DrawList& list) override;
    /// Adds the slots of draw-order positions [first, last) to `list` on the given layer and order.
    void DrawRange(DrawList& list, int first, int last, int layer, int order, Color tint) const;

    /// A skeleton of `data` in its setup pose wearing `skin` ("default": the default skin alone); an
    /// unknown skin is reported and the default one shown. Null without data.
    static std::unique_ptr<Skeleton> Build(const std::shared_ptr<const SkeletonData>& data,
                                           const std::string& skin);
    /// Adds the slots of draw-order positions [first, last) of any skeleton through `xf` (tools, benchmarks).
    static void DrawSkeleton(DrawList& list, const Skeleton& skeleton, const Affine2& xf, int layer,
                             int order, Color tint, int first = 0, int last = 1 << 30,
                             bool screenSpace = false);

    /// Set by a separator while it draws this skeleton in parts.
    SkeletonRenderSeparator* separator = nullptr;

protected:
    std::unique_ptr<Skeleton> skeleton_;
};

}  // namespace engine
