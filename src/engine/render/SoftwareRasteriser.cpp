#include "engine/render/SoftwareRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

inline int ToByte(float v) {
    const int i = static_cast<int>(v + 0.5f);
    return i < 0 ? 0 : (i > 255 ? 255 : i);
}

// src over dst with coverage a (0..255), two channels per multiply; within one step of exact.
inline uint32_t BlendOver(uint32_t dst, uint32_t src, int a) {
    const uint32_t s = static_cast<uint32_t>(a + (a >> 7));  // 0..256
    const uint32_t d = 256 - s;
    const uint32_t rb = (((src & 0xFF00FFu) * s + (dst & 0xFF00FFu) * d) >> 8) & 0xFF00FFu;
    const uint32_t g = (((src & 0x00FF00u) * s + (dst & 0x00FF00u) * d) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

}  // namespace

void SoftwareRasteriser::Clear(const PixelTarget& t, Color c) {
    const uint32_t px = Pack(ToByte(c.r * 255), ToByte(c.g * 255), ToByte(c.b * 255));
    for (int y = 0; y < t.height; ++y) std::fill_n(t.pixels + static_cast<ptrdiff_t>(y) * t.stride, t.width, px);
}

void SoftwareRasteriser::FillTriangle(const PixelTarget& t, const PixelBox& clip, const RasterVertex& v0,
                                      const RasterVertex& v1, const RasterVertex& v2) {
    const float x0 = v0.pos.x, y0 = v0.pos.y, x1 = v1.pos.x, y1 = v1.pos.y, x2 = v2.pos.x, y2 = v2.pos.y;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::fabs(area) > 1e-8f)) return;  // degenerate (or NaN)

    // Rows whose centres lie within the triangle's height.
    const float top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
    const int rowBegin = std::max(clip.y0, static_cast<int>(std::ceil(top - 0.5f)));
    const int rowEnd = std::min(clip.y1, static_cast<int>(std::ceil(bottom - 0.5f)));
    if (rowBegin >= rowEnd) return;

    // Colour planes: c(x, y) = c0 + dcdx * (x - x0) + dcdy * (y - y0).
    const float inv = 1.0f / area;
    auto plane = [&](float c0, float c1, float c2, float& dx, float& dy) {
        dx = ((c1 - c0) * (y2 - y0) - (c2 - c0) * (y1 - y0)) * inv;
        dy = ((c2 - c0) * (x1 - x0) - (c1 - c0) * (x2 - x0)) * inv;
    };
    const bool uniform = v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g && v0.b == v1.b &&
                         v0.b == v2.b && v0.a == v1.a && v0.a == v2.a;
    float rdx = 0, rdy = 0, gdx = 0, gdy = 0, bdx = 0, bdy = 0, adx = 0, ady = 0;
    if (!uniform) {
        plane(v0.r, v1.r, v2.r, rdx, rdy);
        plane(v0.g, v1.g, v2.g, gdx, gdy);
        plane(v0.b, v1.b, v2.b, bdx, bdy);
        plane(v0.a, v1.a, v2.a, adx, ady);
    }
    const int ur = ToByte(v0.r), ug = ToByte(v0.g), ub = ToByte(v0.b), ua = ToByte(v0.a);
    if (uniform && ua == 0) return;
    const uint32_t solid = Pack(ur, ug, ub);

    // Sorted top to bottom, the vertices give a long edge a-c that crosses every row and two short
    // ones, a-b above b and b-c below it. Each edge owns the rows whose centres lie in [its top, its
    // bottom), so a row's span is where its centre meets the long edge and one short edge.
    Vec2 pa = v0.pos, pb = v1.pos, pc = v2.pos;
    if (pb.y < pa.y) std::swap(pa, pb);
    if (pc.y < pb.y) std::swap(pb, pc);
    if (pb.y < pa.y) std::swap(pa, pb);
    const float slopeLong = (pc.x - pa.x) / (pc.y - pa.y);
    const float slopeTop = pb.y > pa.y ? (pb.x - pa.x) / (pb.y - pa.y) : 0.0f;
    const float slopeBottom = pc.y > pb.y ? (pc.x - pb.x) / (pc.y - pb.y) : 0.0f;
    const bool opaque = v0.a >= 254.5f && v1.a >= 254.5f && v2.a >= 254.5f;
    constexpr float kOne = 65536.0f;  // colours step in 16.16 fixed point along a row

    for (int y = rowBegin; y < rowEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xLong = pa.x + slopeLong * (yc - pa.y);
        const float xShort = yc < pb.y ? pa.x + slopeTop * (yc - pa.y) : pb.x + slopeBottom * (yc - pb.y);
        const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
        const int xBegin = std::max(clip.x0, static_cast<int>(std::ceil(left - 0.5f)));
        const int xEnd = std::min(clip.x1, static_cast<int>(std::ceil(right - 0.5f)));
        if (xBegin >= xEnd) continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;

        if (uniform) {
            if (ua == 255)
                std::fill(row + xBegin, row + xEnd, solid);
            else
                for (int x = xBegin; x < xEnd; ++x) row[x] = BlendOver(row[x], solid, ua);
            continue;
        }
        // The span's first and last pixel centres lie inside the triangle, so their colours lie
        // between the vertices' colours; clamping just those two (against rounding) keeps every
        // pixel between them in range without a clamp per pixel.
        const float fx = static_cast<float>(xBegin) + 0.5f - x0, fy = yc - y0;
        const float n = static_cast<float>(xEnd - 1 - xBegin);
        const float perPixel = n > 0 ? kOne / n : 0.0f;
        auto channel = [&](float c0, float dx, float dy, int& start, int& step) {
            const float first = std::clamp(c0 + dx * fx + dy * fy, 0.0f, 255.0f);
            const float last = std::clamp(first + dx * n, 0.0f, 255.0f);
            start = static_cast<int>(first * kOne + kOne * 0.5f);
            step = static_cast<int>((last - first) * perPixel);
        };
        int r, g, b, a, rs, gs, bs, as;
        channel(v0.r, rdx, rdy, r, rs);
        channel(v0.g, gdx, gdy, g, gs);
        channel(v0.b, bdx, bdy, b, bs);
        if (opaque) {
            for (int x = xBegin; x < xEnd; ++x) {
                row[x] = 0xFF000000u | (static_cast<uint32_t>(r >> 16) << 16) | (static_cast<uint32_t>(g >> 16) << 8) |
                         static_cast<uint32_t>(b >> 16);
                r += rs;
                g += gs;
                b += bs;
            }
            continue;
        }
        channel(v0.a, adx, ady, a, as);
        // No branches: blending at 255 gives the source and at 0 the target, and the loop vectorises.
        for (int x = xBegin; x < xEnd; ++x) {
            row[x] = BlendOver(row[x], Pack(r >> 16, g >> 16, b >> 16), a >> 16);
            r += rs;
            g += gs;
            b += bs;
            a += as;
        }
    }
}

}  // namespace engine
