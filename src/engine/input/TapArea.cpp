#include "engine/input/TapArea.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::vector<TapArea*>& Registry() {
    static std::vector<TapArea*> all;
    return all;
}

/// The box round every attachment a posed skeleton draws, in the skeleton's space; false when it
/// draws nothing.
bool DrawnBounds(const Skeleton& sk, Rect& out) {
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

}  // namespace

Rect TapArea::Shape(Affine2& toWorld) const {
    const GameObject* g = frame ? frame.get() : gameObject();
    const SkeletonRenderer* skin = g->GetComponentInChildren<SkeletonRenderer>();
    Rect drawn;
    if (skin && skin->skeleton() && DrawnBounds(*skin->skeleton(), drawn)) {
        toWorld = skin->transform().localToWorld();
        return drawn;
    }
    toWorld = g->transform().localToWorld();
    return box;
}

float TapArea::DistanceTo(Vec2 world) const {
    Affine2 toWorld;
    const Rect shape = Shape(toWorld);
    const Vec2 local = toWorld.Inverse().Apply(world);
    const Vec2 lo = shape.Min(), hi = shape.Max();
    const Vec2 nearest{std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y)};
    // Measured back in the world, so a scaled or squashed fish keeps true distances.
    return (toWorld.Apply(nearest) - world).Length();
}

Vec2 TapArea::Centre() const {
    Affine2 toWorld;
    const Rect shape = Shape(toWorld);
    return toWorld.Apply(shape.center);
}

void TapArea::OnEnable() {
    Registry().push_back(this);
}

void TapArea::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<TapArea*>& TapArea::All() {
    return Registry();
}

}  // namespace engine
