#include "engine/render/SoftwareRasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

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

// The first pixel whose centre lies at or after `v` (ceil(v - 0.5)), kept within [lo - 1, hi + 1]: a
// point far off (or at infinity, or NaN) lands just outside, which the caller's clamp to [lo, hi]
// then gives as std::ceil would. Truncation rounds towards zero, one below the ceiling for positive
// fractions: cheaper than std::ceil, which is a library sequence on this instruction set.
inline int FirstCentreAtOrAfter(float v, int lo, int hi) {
    float w = v - 0.5f;
    const float flo = static_cast<float>(lo) - 1.0f, fhi = static_cast<float>(hi) + 1.0f;
    w = w > flo ? w : flo;  // NaN fails the test and takes `lo - 1`
    w = w < fhi ? w : fhi;
    const int i = static_cast<int>(w);
    return i + (w > static_cast<float>(i) ? 1 : 0);
}

// Calls span(y, xBegin, xEnd, from, to) for every row of the triangle inside `clip` and `write`. A
// pixel belongs to the triangle when its centre lies inside, with half-open edges. Sorted top to
// bottom, the vertices give a long edge a-c that crosses every row and two short ones, a-b above b
// and b-c below it; each edge owns the rows whose centres lie in [its top, its bottom), so a row's
// span is where its centre meets the long edge and one short edge. [xBegin, xEnd) is the span in
// `clip`, which its colours run over; [from, to) the part of it inside `write` too, which is drawn.
// Each row is found from its own centre alone, so cutting rows off changes no other row.
template <class Span>
void WalkRows(const PixelBox& clip, const PixelBox& write, Vec2 pa, Vec2 pb, Vec2 pc, Span&& span) {
    if (pb.y < pa.y) std::swap(pa, pb);
    if (pc.y < pb.y) std::swap(pb, pc);
    if (pb.y < pa.y) std::swap(pa, pb);
    const int top = std::max(clip.y0, write.y0), bottom = std::min(clip.y1, write.y1);
    const int rowBegin = std::max(top, FirstCentreAtOrAfter(pa.y, top, bottom));
    const int rowEnd = std::min(bottom, FirstCentreAtOrAfter(pc.y, top, bottom));
    if (rowBegin >= rowEnd) return;
    const float slopeLong = (pc.x - pa.x) / (pc.y - pa.y);
    const float slopeTop = pb.y > pa.y ? (pb.x - pa.x) / (pb.y - pa.y) : 0.0f;
    const float slopeBottom = pc.y > pb.y ? (pc.x - pb.x) / (pc.y - pb.y) : 0.0f;
    // The rows above b's centre row meet the top edge, the others the bottom one.
    const int rowB = std::clamp(FirstCentreAtOrAfter(pb.y, rowBegin, rowEnd), rowBegin, rowEnd);
    const int left = clip.x0, right = clip.x1;
    const int from0 = std::max(left, write.x0), to0 = std::min(right, write.x1);
    auto row = [&](int y, float xShort) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xLong = pa.x + slopeLong * (yc - pa.y);
        const float l = std::min(xLong, xShort), r = std::max(xLong, xShort);
        const int xBegin = std::max(left, FirstCentreAtOrAfter(l, left, right));
        const int xEnd = std::min(right, FirstCentreAtOrAfter(r, left, right));
        const int from = std::max(xBegin, from0), to = std::min(xEnd, to0);
        if (from < to) span(y, xBegin, xEnd, from, to);
    };
    for (int y = rowBegin; y < rowB; ++y) row(y, pa.x + slopeTop * (static_cast<float>(y) + 0.5f - pa.y));
    for (int y = rowB; y < rowEnd; ++y) row(y, pb.x + slopeBottom * (static_cast<float>(y) + 0.5f - pb.y));
}

// A value that runs linearly over the triangle: c(x, y) = c0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    float c0 = 0, dx = 0, dy = 0;
    float At(float fx, float fy) const { return c0 + dx * fx + dy * fy; }
};

struct Triangle {
    float x0, y0, x1, y1, x2, y2, inv;
    Plane Of(float c0, float c1, float c2) const {
        return {c0, ((c1 - c0) * (y2 - y0) - (c2 - c0) * (y1 - y0)) * inv,
                ((c2 - c0) * (x1 - x0) - (c1 - c0) * (x2 - x0)) * inv};
    }
};

// True when the triangle surely covers no pixel of `clip` and `write` both: its bounds lie a pixel or
// more outside either. (Rows and spans are cut to them exactly later; this only saves their setup,
// above all for the small triangles of art beside the region or the screen.)
bool Outside(const PixelBox& clip, const PixelBox& write, const RasterVertex& v0, const RasterVertex& v1,
             const RasterVertex& v2) {
    const float x0 = std::min({v0.pos.x, v1.pos.x, v2.pos.x}), x1 = std::max({v0.pos.x, v1.pos.x, v2.pos.x});
    const float y0 = std::min({v0.pos.y, v1.pos.y, v2.pos.y}), y1 = std::max({v0.pos.y, v1.pos.y, v2.pos.y});
    const float cx0 = static_cast<float>(std::max(clip.x0, write.x0)),
                cx1 = static_cast<float>(std::min(clip.x1, write.x1));
    const float cy0 = static_cast<float>(std::max(clip.y0, write.y0)),
                cy1 = static_cast<float>(std::min(clip.y1, write.y1));
    return x1 < cx0 - 1.0f || x0 > cx1 + 1.0f || y1 < cy0 - 1.0f || y0 > cy1 + 1.0f;
}

// 65536 / n for the span lengths of a picture, so a row's colour steps cost no division.
float StepOver(int n) {
    static const std::vector<float> table = [] {
        std::vector<float> t(4096);
        for (size_t i = 1; i < t.size(); ++i) t[i] = 65536.0f / static_cast<float>(i);
        return t;
    }();
    return n > 0 && static_cast<size_t>(n) < table.size() ? table[static_cast<size_t>(n)]
                                                          : (n > 0 ? 65536.0f / static_cast<float>(n) : 0.0f);
}

// The triangle's edge vectors and 1 / twice its area; false when it is degenerate (or NaN).
bool Setup(const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2, Triangle& t) {
    t = {v0.pos.x, v0.pos.y, v1.pos.x, v1.pos.y, v2.pos.x, v2.pos.y, 0};
    const float area = (t.x1 - t.x0) * (t.y2 - t.y0) - (t.x2 - t.x0) * (t.y1 - t.y0);
    if (!(std::fabs(area) > 1e-8f)) return false;
    t.inv = 1.0f / area;
    return true;
}

}  // namespace

void SoftwareRasteriser::Clear(const PixelTarget& t, Color c) {
    const uint32_t px = Pack(ToByte(c.r * 255), ToByte(c.g * 255), ToByte(c.b * 255));
    for (int y = 0; y < t.height; ++y)
        std::fill_n(t.pixels + static_cast<ptrdiff_t>(y) * t.stride, t.width, px);
}

void SoftwareRasteriser::FillTriangle(const PixelTarget& t, const PixelBox& clip, const RasterVertex& v0,
                                      const RasterVertex& v1, const RasterVertex& v2) {
    FillTriangle(t, clip, v0, v1, v2, clip);
}

void SoftwareRasteriser::FillTriangle(const PixelTarget& t, const PixelBox& clip, const RasterVertex& v0,
                                      const RasterVertex& v1, const RasterVertex& v2, const PixelBox& write) {
    Triangle tri;
    if (Outside(clip, write, v0, v1, v2) || !Setup(v0, v1, v2, tri)) return;
    const bool uniform = v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g && v0.b == v1.b &&
                         v0.b == v2.b && v0.a == v1.a && v0.a == v2.a;
    const int ua = ToByte(v0.a);
    if (uniform) {
        if (ua == 0) return;
        const uint32_t solid = Pack(ToByte(v0.r), ToByte(v0.g), ToByte(v0.b));
        WalkRows(clip, write, v0.pos, v1.pos, v2.pos, [&](int y, int, int, int from, int to) {
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
            if (ua == 255)
                std::fill(row + from, row + to, solid);
            else
                for (int x = from; x < to; ++x) row[x] = BlendOver(row[x], solid, ua);
        });
        return;
    }
    const Plane r = tri.Of(v0.r, v1.r, v2.r), g = tri.Of(v0.g, v1.g, v2.g), b = tri.Of(v0.b, v1.b, v2.b),
                a = tri.Of(v0.a, v1.a, v2.a);
    const bool opaque = v0.a >= 254.5f && v1.a >= 254.5f && v2.a >= 254.5f;
    constexpr float kOne = 65536.0f;  // colours step in 16.16 fixed point along a row
    // One colour fading in or out (the anti-aliasing fringe of an edge, a glow): only alpha steps.
    const bool flat = !opaque && v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g &&
                      v0.b == v1.b && v0.b == v2.b;
    const bool level = r.dx == 0 && g.dx == 0 && b.dx == 0;
    auto fixedByte = [&](float c) {
        return static_cast<int>(std::clamp(c, 0.0f, 255.0f) * kOne + kOne * 0.5f) >> 16;
    };
    const uint32_t solid = flat ? Pack(fixedByte(v0.r), fixedByte(v0.g), fixedByte(v0.b)) : 0;
    WalkRows(clip, write, v0.pos, v1.pos, v2.pos, [&](int y, int xBegin, int xEnd, int from, int to) {
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
        // The span's first and last pixel centres lie inside the triangle, so their colours lie
        // between the vertices' colours; clamping just those two (against rounding) keeps every
        // pixel between them in range without a clamp per pixel.
        const float fx = static_cast<float>(xBegin) + 0.5f - tri.x0,
                    fy = static_cast<float>(y) + 0.5f - tri.y0;
        const float n = static_cast<float>(xEnd - 1 - xBegin);
        const float perPixel = StepOver(xEnd - 1 - xBegin);
        // The colours run over the whole span; the steps are whole numbers, so starting `from` pixels
        // in gives each pixel exactly the colour the whole span's walk gives it.
        const int skipped = from - xBegin;
        auto channel = [&](const Plane& p, int& start, int& step) {
            const float first = std::clamp(p.At(fx, fy), 0.0f, 255.0f);
            const float last = std::clamp(first + p.dx * n, 0.0f, 255.0f);
            step = static_cast<int>((last - first) * perPixel);
            start = static_cast<int>(first * kOne + kOne * 0.5f) + step * skipped;
        };
        int cr, cg, cb, ca, rs, gs, bs, as;
        if (flat) {  // the walk below with steps of 0 for the colour
            channel(a, ca, as);
            for (int x = from; x < to; ++x) {
                row[x] = BlendOver(row[x], solid, ca >> 16);
                ca += as;
            }
            return;
        }
        channel(r, cr, rs);
        channel(g, cg, gs);
        channel(b, cb, bs);
        if (opaque && level) {  // the same colour along the row (a gradient from top to bottom)
            std::fill(row + from, row + to,
                      0xFF000000u | (static_cast<uint32_t>(cr >> 16) << 16) |
                          (static_cast<uint32_t>(cg >> 16) << 8) | static_cast<uint32_t>(cb >> 16));
            return;
        }
        if (opaque) {
            for (int x = from; x < to; ++x) {
                row[x] = 0xFF000000u | (static_cast<uint32_t>(cr >> 16) << 16) |
                         (static_cast<uint32_t>(cg >> 16) << 8) | static_cast<uint32_t>(cb >> 16);
                cr += rs;
                cg += gs;
                cb += bs;
            }
            return;
        }
        channel(a, ca, as);
        // No branches: blending at 255 gives the source and at 0 the target, and the loop vectorises.
        for (int x = from; x < to; ++x) {
            row[x] = BlendOver(row[x], Pack(cr >> 16, cg >> 16, cb >> 16), ca >> 16);
            cr += rs;
            cg += gs;
            cb += bs;
            ca += as;
        }
    });
}

void SoftwareRasteriser::FillTexturedTriangle(const PixelTarget& t, const PixelBox& clip,
                                              const RasterVertex& v0, const RasterVertex& v1,
                                              const RasterVertex& v2, const TextureView& tex) {
    FillTexturedTriangle(t, clip, v0, v1, v2, tex, clip);
}

void SoftwareRasteriser::FillTexturedTriangle(const PixelTarget& t, const PixelBox& clip,
                                              const RasterVertex& v0, const RasterVertex& v1,
                                              const RasterVertex& v2, const TextureView& tex,
                                              const PixelBox& write) {
    Triangle tri;
    if (tex.width <= 0 || tex.height <= 0 || !tex.rgba || Outside(clip, write, v0, v1, v2) ||
        !Setup(v0, v1, v2, tri))
        return;
    // Texture points in texels; each pixel takes the texel under its centre (nearest, as SDL's
    // software renderer samples), tinted by the vertex colour.
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    const Plane u = tri.Of(v0.u * w, v1.u * w, v2.u * w), v = tri.Of(v0.v * h, v1.v * h, v2.v * h);
    const float k = 1.0f / 255.0f;
    // The texel under a pixel's centre, its texture point cut to the texture first (so truncation is
    // the floor, and a NaN point takes texel 0).
    auto cut = [](float p, float last) {
        p = p > 0.0f ? p : 0.0f;
        return static_cast<int>(p < last ? p : last);
    };
    auto texel = [&](float fx, float fy) {
        const int tx = cut(u.At(fx, fy), w - 1.0f), ty = cut(v.At(fx, fy), h - 1.0f);
        return tex.rgba[static_cast<ptrdiff_t>(ty) * tex.width + tx];  // bytes R, G, B, A
    };
    const bool uniform = v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g && v0.b == v1.b &&
                         v0.b == v2.b && v0.a == v1.a && v0.a == v2.a;
    if (uniform) {
        // One tint (text): each channel's 256 products looked up, as the general path works them out.
        // The tables are kept for the next triangle of the same tint (a label's glyphs share one).
        struct Tint {
            float r = -1, g = -1, b = -1, a = -1;
            std::array<uint8_t, 256> tr, tg, tb, ta;
        };
        static thread_local Tint tint;
        if (tint.r != v0.r || tint.g != v0.g || tint.b != v0.b || tint.a != v0.a) {
            tint.r = v0.r, tint.g = v0.g, tint.b = v0.b, tint.a = v0.a;
            for (int i = 0; i < 256; ++i) {
                const float f = static_cast<float>(i);
                tint.tr[static_cast<size_t>(i)] = static_cast<uint8_t>(ToByte(v0.r * f * k));
                tint.tg[static_cast<size_t>(i)] = static_cast<uint8_t>(ToByte(v0.g * f * k));
                tint.tb[static_cast<size_t>(i)] = static_cast<uint8_t>(ToByte(v0.b * f * k));
                tint.ta[static_cast<size_t>(i)] = static_cast<uint8_t>(ToByte(v0.a * f * k));
            }
        }
        const Tint& c = tint;
        WalkRows(clip, write, v0.pos, v1.pos, v2.pos, [&](int y, int, int, int from, int to) {
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
            const float fy = static_cast<float>(y) + 0.5f - tri.y0;
            for (int x = from; x < to; ++x) {
                const uint32_t tx = texel(static_cast<float>(x) + 0.5f - tri.x0, fy);
                const int alpha = c.ta[tx >> 24];
                if (alpha <= 0) continue;
                row[x] = BlendOver(
                    row[x], Pack(c.tr[tx & 255u], c.tg[(tx >> 8) & 255u], c.tb[(tx >> 16) & 255u]), alpha);
            }
        });
        return;
    }
    const Plane r = tri.Of(v0.r, v1.r, v2.r), g = tri.Of(v0.g, v1.g, v2.g), b = tri.Of(v0.b, v1.b, v2.b),
                a = tri.Of(v0.a, v1.a, v2.a);
    WalkRows(clip, write, v0.pos, v1.pos, v2.pos, [&](int y, int, int, int from, int to) {
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
        const float fy = static_cast<float>(y) + 0.5f - tri.y0;
        for (int x = from; x < to; ++x) {
            const float fx = static_cast<float>(x) + 0.5f - tri.x0;
            const uint32_t tx = texel(fx, fy);
            const int alpha = ToByte(a.At(fx, fy) * static_cast<float>(tx >> 24) * k);
            if (alpha <= 0) continue;
            const int cr = ToByte(r.At(fx, fy) * static_cast<float>(tx & 255u) * k);
            const int cg = ToByte(g.At(fx, fy) * static_cast<float>((tx >> 8) & 255u) * k);
            const int cb = ToByte(b.At(fx, fy) * static_cast<float>((tx >> 16) & 255u) * k);
            row[x] = BlendOver(row[x], Pack(cr, cg, cb), alpha);
        }
    });
}

}  // namespace engine
