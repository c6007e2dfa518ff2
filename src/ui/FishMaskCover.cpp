#include "ui/FishMaskCover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/core/GameObject.h"

namespace reefbite {

namespace {

using engine::Vec2;

}  // namespace

const std::vector<Vec2>& FishMaskCover::Outline() {
    static const std::vector<Vec2> outline = [] {
        // A fish facing left: tail notch at angle 0, the body's upper edge round to the head at 180
        // degrees and back along the belly. Scale 1 is big enough to clear a tall phone screen.
        constexpr float K = 3000;
        std::vector<Vec2> p;
        p.push_back({0.80f, 0});
        p.push_back({1.0f, 0.52f});
        p.push_back({0.47f, 0.27f});
        const Vec2 c{-0.08f, 0}, r{0.62f, 0.45f};
        // Upper body from the peduncle to the head, then the belly.
        for (int i = 0; i <= 24; ++i) {
            const float a = 0.9f + (3.14159265f - 0.9f) * static_cast<float>(i) / 24.0f;
            p.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
        }
        for (int i = 1; i <= 24; ++i) {
            const float a = 3.14159265f + (3.14159265f - 0.9f) * static_cast<float>(i) / 24.0f;
            p.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
        }
        p.push_back({0.47f, -0.27f});
        p.push_back({1.0f, -0.52f});
        for (Vec2& v : p) v = v * K;
        return p;
    }();
    return outline;
}

float FishMaskCover::windowScale() const {
    return mask ? std::max(0.0f, mask->transform().localScale().x) : 1.0f;
}

void FishMaskCover::Populate(engine::DrawList& list, const engine::ui::UIDrawContext& ctx) {
    const engine::Color tint = Combine(Combine(color, stateTint), ctx.inherited);
    if (tint.a <= 0) return;
    const float s = windowScale();
    const Vec2 centre = ctx.rect.center;
    const Vec2 half = ctx.rect.size * 0.5f;
    const std::vector<Vec2>& outline = Outline();

    engine::Mesh m;
    const engine::Color deep = engine::Color::Hex(0x0b2447), mid = engine::Color::Hex(0x124a7a);
    auto shade = [&](Vec2 p) {
        const float t = std::clamp(0.5f + p.y / (2 * std::max(half.y, 1.0f)), 0.0f, 1.0f);
        return engine::Color::Lerp(deep, mid, t);
    };
    // The ring runs out well past the screen's corners, so the chords between its outer points
    // never cut a corner open.
    const float edge = half.Length() * 1.6f;
    const auto n = static_cast<uint32_t>(outline.size());
    for (const Vec2& o : outline) {
        const float len = o.Length();
        const Vec2 dir = len > 0 ? o * (1.0f / len) : Vec2{1, 0};
        const Vec2 inner = dir * std::min(len * s, edge);
        const Vec2 outer = dir * edge;
        m.vertices.push_back({centre + inner, shade(inner), {}});
        m.vertices.push_back({centre + outer, shade(outer), {}});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        m.indices.insert(m.indices.end(), {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j});
    }
    engine::art::Canvas canvas(m, 0);
    if (s < 0.999f) {
        engine::art::Path rimPath;
        for (const Vec2& o : outline) rimPath.push_back(centre + o * s);
        canvas.Stroke(rimPath, 10, engine::art::Paint::Solid(rim.WithAlpha(0.85f)), true);
    }
    list.Add(ctx.layer, ctx.order, m, ctx.toDraw, tint, true, 0);
}

}  // namespace reefbite
