#include "engine/render/TextLabel.h"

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

float TextLabel::PixelsPerUnit() const {
    const Camera* cam = Camera::main();
    const float ortho = cam && cam->orthographicSize > 1e-4f ? cam->orthographicSize : 5.0f;
    const Vec3 s = transform().lossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    return static_cast<float>(Screen::height) / (2.0f * ortho) * (scale > 1e-6f ? scale : 1.0f);
}

const TextMesh& TextLabel::mesh() {
    return cache_.Get(text, style, Rect{{0, 0}, boxSize}, PixelsPerUnit());
}

void TextLabel::Draw(DrawList& list) {
    if (text.empty() || color.a <= 0) return;
    const TextMesh& m = mesh();
    if (m.empty()) return;
    Affine2 xf = transform().localToWorld();
    // A label under a mirrored parent (a fish swimming left) still reads left to right.
    if (xf.a * xf.d - xf.b * xf.c < 0) xf = xf * Affine2{-1, 0, 0, 1, 0, 0};
    m.AddTo(list, sortingLayer(), sortingOrder, xf, color, false, style.tintIcons);
}

}  // namespace engine
