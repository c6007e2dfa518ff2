/*
 * Builds a skeleton from shared data and emits its slots' meshes into a draw list. Initialize
 * stores what Build returns and computes the bones' world transforms, which both drawing and
 * bounds read. Draw passes the whole draw order to DrawRange, which adds the object's transform
 * and hands over to the static DrawSkeleton; that one needs no renderer, only a posed skeleton.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool SkeletonRenderer::DrawnBounds(Rect& out) const {
    if (!skeleton_) return false;
    const Skeleton& sk = *skeleton_;
    // The box starts inside out, so the first vertex sets both corners. If no slot contributes
    // one, lo.x stays above hi.x and the result is false with `out` untouched.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Slot& s : sk.slots()) {
        if (!s.attachment || s.color.a <= 0) continue;
        const Affine2& bone = sk.bones()[static_cast<size_t>(s.data->bone)].world;
        for (const Vertex& v : s.attachment->mesh.vertices) {
            const Vec2 p = bone.Apply(v.pos);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    if (lo.x > hi.x) return false;
    out = Rect{(lo + hi) * 0.5f, hi - lo};
    return true;
}

std::unique_ptr<Skeleton> SkeletonRenderer::Build(const std::shared_ptr<const SkeletonData>& data,
                                                  const std::string& skin) {
    if (!data) return nullptr;
    auto skeleton = std::make_unique<Skeleton>(data);
    // An unknown skin is only logged; the skeleton is still returned.
    if (!skin.empty() && skin != "default" && !skeleton->SetSkin(skin))
        Debug::LogError("Skin not found: \"" + skin + "\" in skeleton \"" + data->name + "\"");
    skeleton->SetSlotsToSetupPose();
    return skeleton;
}

void SkeletonRenderer::Initialize() {
    skeleton_ = Build(skeletonData, initialSkinName);
    if (skeleton_) skeleton_->UpdateWorldTransform();
}

void SkeletonRenderer::Awake() {
    // A skeleton already built by an earlier Initialize call is kept, along with its pose.
    if (!skeleton_) Initialize();
}

void SkeletonRenderer::Draw(DrawList& list) {
    if (!skeleton_ || separator) return;
    DrawRange(list, 0, static_cast<int>(skeleton_->drawOrder().size()), sortingLayer(), sortingOrder, color);
}

void SkeletonRenderer::DrawRange(DrawList& list, int first, int last, int layer, int order,
                                 Color tint) const {
    if (!skeleton_) return;
    DrawSkeleton(list, *skeleton_, transform().localToWorld(), layer, order, tint, first, last);
}

void SkeletonRenderer::DrawSkeleton(DrawList& list, const Skeleton& skeleton, const Affine2& xf, int layer,
                                    int order, Color tint, int first, int last, bool screenSpace) {
    const Color sk = skeleton.color;
    const Color base{tint.r * sk.r, tint.g * sk.g, tint.b * sk.b, tint.a * sk.a};
    const auto& drawOrder = skeleton.drawOrder();
    const auto& slots = skeleton.slots();
    const auto& bones = skeleton.bones();
    // Clamping lets callers pass the huge default `last` to mean "to the end".
    last = std::min(last, static_cast<int>(drawOrder.size()));
    // Seen small (a crowd far off, a tiny icon), coarser meshes look the same for far fewer vertices.
    const float pixelsPerUnit =
        (screenSpace ? 1.0f : list.pixelsPerUnit) * std::sqrt(std::fabs(xf.a * xf.d - xf.b * xf.c));
    // The scale is the root of the determinant's size, so a mirrored object works too: scales -2
    // and 0.5 give |-1|, hence 1. Bone scales are not counted.
    const int level = skeleton.data()->DetailLevel(pixelsPerUnit);
    for (int i = std::max(0, first); i < last; ++i) {
        // Draw-order entries are indices into `slots`, so positions and slot indices may differ.
        const Slot& s = slots[static_cast<size_t>(drawOrder[static_cast<size_t>(i)])];
        if (!s.attachment || s.color.a <= 0) continue;
        const Color c{base.r * s.color.r, base.g * s.color.g, base.b * s.color.b, base.a * s.color.a};
        const Mesh& mesh = s.attachment->AtLevel(level);
        list.AddShared(layer, order, mesh, xf * bones[static_cast<size_t>(s.data->bone)].world, c,
                       skeleton.data(), screenSpace);
    }
}

}  // namespace engine
