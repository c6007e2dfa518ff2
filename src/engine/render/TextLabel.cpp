/*
 * Draws a piece of text at an object's transform, sized either by the object's scale or as a
 * fraction of the camera's view. One scale factor feeds both the pixel density the glyphs are laid
 * out for and the transform they are drawn through, so the two agree. Drawing also stores the
 * local bounds that later bounds queries read.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

TextLabel::TextLabel() {
    style.fontSize = 0.5f;
    style.wrap = false;
    style.effect = TextEffect::Outline;
    style.effectSize = 0.1f;
}

namespace {
float ViewHalfHeight() {
    // Without a usable main camera the half height is 5, which also keeps the divisor in
    // PixelsPerUnit above zero.
    const Camera* cam = Camera::main();
    return cam && cam->orthographicSize > 1e-4f ? cam->orthographicSize : 5.0f;
}
}  // namespace

float TextLabel::DrawScale() const {
    const Vec3 s = transform().lossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (viewFraction <= 0 || style.fontSize <= 1e-6f) return scale > 1e-6f ? scale : 1.0f;
    const Vec3 own = transform().localScale();
    const float ownScale = std::max(std::fabs(own.x), std::fabs(own.y));
    // With viewFraction 0.05, a half height of 5, fontSize 0.5 and own scale 1 this gives 0.05 *
    // 10 / 0.5 = 1: an em is 0.5 units, 5% of the 10-unit view.
    return viewFraction * 2.0f * ViewHalfHeight() / style.fontSize * (ownScale > 1e-6f ? ownScale : 1.0f);
}

float TextLabel::PixelsPerUnit() const {
    return static_cast<float>(Screen::Current().height) / (2.0f * ViewHalfHeight()) * DrawScale();
}

const TextMesh& TextLabel::mesh() {
    return cache_.Get(text, style, Rect{{0, 0}, boxSize}, PixelsPerUnit());
}

Affine2 TextLabel::DrawTransform() const {
    Affine2 xf = transform().localToWorld();
    if (viewFraction > 0) {
        // Keep the placement and the turn; take the size the view asks for.
        const Vec3 s = transform().lossyScale();
        const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
        // Dividing by the current scale cancels what the parents contribute; a scale near zero is
        // left alone rather than divided by.
        const float k = scale > 1e-6f ? DrawScale() / scale : 1.0f;
        xf.a *= k;
        xf.b *= k;
        xf.c *= k;
        xf.d *= k;
    }
    // A label under a mirrored parent (a fish swimming left) still reads left to right.
    if (xf.a * xf.d - xf.b * xf.c < 0) xf = xf * Affine2{-1, 0, 0, 1, 0, 0};
    return xf;
}

namespace {
/// The box around every part of a laid-out text, in its local units.
Rect TextBox(const TextMesh& m) {
    bool any = false;
    Vec2 lo, hi;
    for (const Mesh* part : {&m.effect, &m.glyphs, &m.icons}) {
        if (part->empty()) continue;
        const Rect r = part->Bounds();
        lo = any ? Vec2{std::min(lo.x, r.Min().x), std::min(lo.y, r.Min().y)} : r.Min();
        hi = any ? Vec2{std::max(hi.x, r.Max().x), std::max(hi.y, r.Max().y)} : r.Max();
        any = true;
    }
    return Rect{(lo + hi) * 0.5f, hi - lo};
}
}  // namespace

void TextLabel::Draw(DrawList& list) {
    if (text.empty() || color.a <= 0) return;
    const TextMesh& m = mesh();
    localBounds_ = TextBox(m);
    hasBounds_ = true;
    boundsText_ = text;
    if (m.empty()) return;
    m.AddTo(list, sortingLayer(), sortingOrder, DrawTransform(), color, false, style.tintIcons);
}

Rect TextLabel::MeasureWorldBounds() {
    if (text.empty()) return Rect{transform().position().xy(), {0, 0}};
    return TransformRect(TextBox(mesh()), DrawTransform());
}

bool TextLabel::GetWorldBounds(Rect& out) const {
    // Bounds measured for another text would be wrong, so after a change they are unknown until
    // the next Draw.
    if (!hasBounds_ || boundsText_ != text) return false;
    out = TransformRect(localBounds_, DrawTransform());
    return true;
}

}  // namespace engine
