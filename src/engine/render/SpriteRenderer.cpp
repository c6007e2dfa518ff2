/*
 * Draws one owned mesh through its object's transform and reports the world box it covers.
 * Changing the mesh only marks the cached local box as stale; it is measured again when the world
 * box is next asked for. Drawing and bounds go through the same transform, flips included, so the
 * two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

Rect TransformRect(const Rect& local, const Affine2& xf) {
    const Vec2 mn = local.Min(), mx = local.Max();
    const Vec2 corners[4] = {xf.Apply(mn), xf.Apply({mx.x, mn.y}), xf.Apply(mx), xf.Apply({mn.x, mx.y})};
    // All four corners count, since a turn can make any of them the extreme: a unit square turned
    // 45 degrees spans about 1.41 on each axis.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void SpriteRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    boundsDirty_ = true;
}

Mesh& SpriteRenderer::EditMesh() {
    boundsDirty_ = true;
    return mesh_;
}

const Rect& SpriteRenderer::LocalBounds() const {
    if (boundsDirty_) {
        localBounds_ = mesh_.Bounds();
        boundsDirty_ = false;
    }
    return localBounds_;
}

Affine2 SpriteRenderer::DrawTransform() const {
    Affine2 xf = transform().localToWorld();
    // Multiplied on the right, so the mirroring happens in local space before the object's own
    // turn and position.
    if (flipX || flipY) xf = xf * Affine2{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    return xf;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (mesh_.empty()) return;
    list.Add(sortingLayer(), sortingOrder, mesh_, DrawTransform(), color);
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    out = TransformRect(LocalBounds(), DrawTransform());
    return true;
}

}  // namespace engine
