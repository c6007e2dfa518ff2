/*
 * Does the arithmetic for positions, colours, rectangles and transforms on plain values, with no
 * shared state. Vec2 is the base: Rect and Affine2 are built on it, and Vec3 converts from it
 * implicitly. Color computes in floats and converts implicitly to the four-byte Color32, whose own
 * product stays in integers. The Lerp members of the structs let t run outside 0..1, while
 * Mathf::Lerp clamps it. Normalized, MoveTowards and Inverse return a fixed result for near-zero
 * lengths or determinants instead of dividing by them.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and the 2D affine
// transform that world/local conversions go through.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly; Mathf::Approximately is the tolerant test for single values.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector too short to have a reliable direction gives (0, 0), so callers never divide by
        // zero but must expect a zero result.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    /// Moves `cur` towards `target` by at most `maxDelta`.
    static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
        Vec2 d = target - cur;
        float l = d.Length();
        // Returning the target itself prevents overshoot and lands on it exactly. The second test
        // keeps the division below from seeing a zero length when maxDelta is negative. From (0,
        // 0) to (3, 4) with maxDelta 2, the length is 5 and the result is (1.2, 1.6).
        if (l <= maxDelta || l < 1e-9f) return target;
        return cur + d / l * maxDelta;
    }
    /// Signed angle in degrees from a to b, in (-180, 180].
    static float SignedAngle(Vec2 a, Vec2 b) {
        // atan2 of the cross and dot products needs no normalised input and keeps the sign: (1, 0)
        // to (0, 1) gives 90, the reverse gives -90.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Rad2Deg;
    }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed wherever a Vec3 is expected, with z becoming 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        Vec3 d = target - cur;
        float l = d.Length();
        if (l <= maxDelta || l < 1e-9f) return target;
        return cur + d / l * maxDelta;
    }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

/// Linear RGBA colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha along with the colour channels; WithAlpha can put the old alpha back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color WithAlpha(float na) const { return {r, g, b, na}; }
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
    /// 0xRRGGBB or 0xRRGGBBAA written as text "#rrggbb[aa]".
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Only the low 24 bits are read, and alpha comes solely from the argument: 0xFF8000 gives
        // r 1, g 128/255 and b 0.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// A colour packed as four bytes, as vertices store it and screens show it. A Color packs into one
/// wherever a vertex takes it (channels clamped to 0..1 and rounded).
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color32(Color c)
        : r(Pack(c.r)), g(Pack(c.g)), b(Pack(c.b)), a(Pack(c.a)) {}  // NOLINT: packs implicitly
    constexpr bool operator==(const Color32&) const = default;
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr Color32 WithAlpha(uint8_t na) const { return {r, g, b, na}; }
    /// Channel by channel product, as blending a vertex colour with a tint.
    constexpr Color32 operator*(Color32 o) const {
        return {Mul(r, o.r), Mul(g, o.g), Mul(b, o.b), Mul(a, o.a)};
    }

private:
    static constexpr uint8_t Pack(float v) {
        // Clamping comes before the cast because converting an out-of-range float to uint8_t is
        // undefined. Adding 0.5 turns truncation into rounding: 0.5 becomes 127.5 + 0.5 = 128. A
        // NaN fails the first test and packs to 0.
        return static_cast<uint8_t>((v > 0 ? (v < 1 ? v : 1) : 0) * 255.0f + 0.5f);
    }
    static constexpr uint8_t Mul(uint8_t x, uint8_t y) {
        const unsigned p = static_cast<unsigned>(x) * y + 128u;  // x*y/255, rounded
        // Divides by 255 with shifts alone. For 255 * 255, p is 65153, p >> 8 is 254, and 65407 >>
        // 8 gives 255, so white leaves the other factor unchanged. For 128 * 128 the result is 64.
        return static_cast<uint8_t>((p + (p >> 8)) >> 8);
    }
};

/// Axis-aligned rectangle given by its centre and full size.
struct Rect {
    Vec2 center;
    Vec2 size;
    constexpr Vec2 Min() const { return center - size * 0.5f; }
    constexpr Vec2 Max() const { return center + size * 0.5f; }
    constexpr bool Contains(Vec2 p) const {
        // Edges count as inside, so a point on the border shared by two rectangles is in both.
        return p.x >= Min().x && p.x <= Max().x && p.y >= Min().y && p.y <= Max().y;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Rectangles that merely touch along an edge or corner also overlap.
        return Min().x <= o.Max().x && Max().x >= o.Min().x && Min().y <= o.Max().y && Max().y >= o.Min().y;
    }
};

/// 2D affine transform: [a c tx; b d ty]. Columns are the images of the x and y axes.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 TRS(Vec2 t, float rotDeg, Vec2 s) {
        float r = rotDeg * Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then translates. With t (5, 0), 90 degrees and scale (2, 1),
        // the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and offsets that must not depend on where the
    // origin lies.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& o) const {
        // The right-hand transform acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)), so a
        // parent goes on the left of its child.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A transform flattened by a zero scale has no inverse; the identity is returned in its
        // place.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        // The translation is undone through the already inverted axes, so r.a to r.d must be set
        // first. For scale 2 and tx 6, r.a is 0.5 and r.tx is -3, which takes 8 back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

namespace Mathf {
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 rather than a division by zero. Reversed ends work too: a 10, b 0 and v
    // 2.5 give 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // is enough. From 350 to 10, d is -340 and becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
inline bool Approximately(float a, float b) {
    // The tolerance is absolute up to magnitude 1 and grows with a beyond that: about 0.01 when a
    // is 1000.
    return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::fabs(a));
}
}  // namespace Mathf

}  // namespace engine
