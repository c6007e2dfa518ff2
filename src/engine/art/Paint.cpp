/*
 * Turns a position or a gradient parameter into a colour. The factories fill in stops running from
 * t = 0 to t = 1, `At` reduces a point to one parameter according to the kind, and `Sample` blends
 * the two stops around it. A paint without stops reads as white.
 */
#include "engine/art/Paint.h"

namespace engine::art {

Paint Paint::Solid(Color c) {
    Paint p;
    p.stops = {{0, c}};
    return p;
}

Paint Paint::Linear(Vec2 from, Color c0, Vec2 to, Color c1) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    p.stops = {{0, c0}, {1, c1}};
    return p;
}

Paint Paint::Radial(Vec2 center, Vec2 radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = center;
    p.radius = radius;
    p.stops = {{0, inner}, {1, outer}};
    return p;
}

Color Paint::Sample(float t) const {
    if (stops.empty()) return Color::White();
    t = Mathf::Clamp01(t);
    if (t <= stops.front().t) return stops.front().color;
    // Scans in list order, so stops must ascend in t. With stops at 0, 0.5 and 1, t = 0.75 ends at
    // i = 2 with u = 0.5.
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            float u = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.0f;
            return Color::Lerp(stops[i - 1].color, stops[i].color, u);
        }
    }
    return stops.back().color;
}

Color Paint::At(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return stops.empty() ? Color::White() : stops.front().color;
        case Kind::Linear: {
            Vec2 d = p1 - p0;
            float l2 = d.SqrLength();
            return Sample(l2 > 1e-12f ? Vec2::Dot(p - p0, d) / l2 : 0.0f);
        }
        case Kind::Radial: {
            Vec2 q = p - p0;
            // An axis without a usable radius adds nothing to the distance, which avoids dividing
            // by zero.
            float rx = radius.x > 1e-6f ? q.x / radius.x : 0.0f;
            float ry = radius.y > 1e-6f ? q.y / radius.y : 0.0f;
            return Sample(std::sqrt(rx * rx + ry * ry));
        }
    }
    return Color::White();
}

Paint Paint::Tinted(Color tint) const {
    Paint p = *this;
    for (auto& s : p.stops)
        s.color = {s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b, s.color.a * tint.a};
    return p;
}

namespace Colors {
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
Color Shade(Color c, float amount) {
    // The target keeps the alpha of `c`, so the blend moves just red, green and blue.
    Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Color::Lerp(c, target, std::fabs(amount));
}
}  // namespace Colors

}  // namespace engine::art
