/*
 * Draws a text in world space: the layout comes from the cache in local units, and the draw
 * transform places and sizes it. One scale factor feeds both the glyph pixel size and the
 * transform, so glyphs are rasterised for the size they are shown at. Drawing also records the
 * layout's local box, which the bounds query reuses as long as the text is the same.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

TextLabel::TextLabel() {
    style.fontSize = 0.5f;
    style.wrap = false;
    style.effect = TextEffect::Outline;
    style.effectSize = 0.1f;
}

namespace {
float ViewHalfHeight() {
    const Camera* cam = Camera::main();
    // Without a main camera, or with a size near zero, 5 stands in, so callers can divide by the
    // result.
    return cam && cam->orthographicSize > 1e-4f ? cam->orthographicSize : 5.0f;
}
}  // namespace

float TextLabel::DrawScale() const {
    const Vec3 s = transform().lossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (viewFraction <= 0 || style.fontSize <= 1e-6f) return scale > 1e-6f ? scale : 1.0f;
    const Vec3 own = transform().localScale();
    const float ownScale = std::max(std::fabs(own.x), std::fabs(own.y));
    // With viewFraction 0.05, half height 5, font size 0.5 and own scale 1 this gives 0.05 * 10 /
    // 0.5 = 1, so an em covers 0.5 of the 10 units in view.
    return viewFraction * 2.0f * ViewHalfHeight() / style.fontSize * (ownScale > 1e-6f ? ownScale : 1.0f);
}

float TextLabel::PixelsPerUnit() const {
    // A screen 1080 pixels high showing 10 units gives 108 pixels per unit, times the label's
    // scale.
    return static_cast<float>(Screen::height) / (2.0f * ViewHalfHeight()) * DrawScale();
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
        // Dividing by the scale already in the matrix replaces it instead of adding to it; the
        // translation is left alone.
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

void TextLabel::Draw(DrawList& list) {
    if (text.empty() || color.a <= 0) return;
    const TextMesh& m = mesh();
    bool any = false;
    Vec2 lo, hi;
    for (const Mesh* part : {&m.effect, &m.glyphs, &m.icons}) {
        if (part->empty()) continue;
        const Rect r = part->Bounds();
        lo = any ? Vec2{std::min(lo.x, r.Min().x), std::min(lo.y, r.Min().y)} : r.Min();
        hi = any ? Vec2{std::max(hi.x, r.Max().x), std::max(hi.y, r.Max().y)} : r.Max();
        any = true;
    }
    localBounds_ = Rect{(lo + hi) * 0.5f, hi - lo};
    hasBounds_ = true;
    boundsText_ = text;
    if (m.empty()) return;
    m.AddTo(list, sortingLayer(), sortingOrder, DrawTransform(), color, false, style.tintIcons);
}

bool TextLabel::GetWorldBounds(Rect& out) const {
    // A changed text has no measured box until it is drawn again, so the old one is not offered.
    if (!hasBounds_ || boundsText_ != text) return false;
    const Affine2 xf = DrawTransform();
    const Vec2 mn = localBounds_.Min(), mx = localBounds_.Max();
    const Vec2 c[4] = {xf.Apply(mn), xf.Apply({mx.x, mn.y}), xf.Apply(mx), xf.Apply({mn.x, mx.y})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out = Rect{(lo + hi) * 0.5f, hi - lo};
    return true;
}

}  // namespace engine
