#include "engine/art/Canvas.h"

namespace engine::art {
namespace {

bool StarShaped(const Path& ccw, Vec2 c) {
    for (size_t i = 0, n = ccw.size(); i < n; ++i) {
        Vec2 a = ccw[i] - c, b = ccw[(i + 1) % n] - c;
        if (a.x * b.y - a.y * b.x <= 1e-9f) return false;
    }
    return true;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; appends triangles of local indices.
void EarClip(const Path& ccw, std::vector<uint32_t>& tris) {
    std::vector<uint32_t> idx(ccw.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < ccw.size() * ccw.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = ccw[ia], b = ccw[ib], c = ccw[ic];
            if (Cross(a, b, c) <= 1e-12f) continue;
            bool inside = false;
            for (uint32_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(ccw[j], a, b, c)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: fan the rest
    }
    for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
}

}  // namespace

thread_local Canvas::CoarseScope::Settings Canvas::scope_;

namespace {
// Local units to path units under `xf`.
float ScaleOf(const Affine2& xf) {
    return std::sqrt(std::fabs(xf.a * xf.d - xf.b * xf.c));
}
// Coarse outlines of small shapes stray at most a share of the shape's narrow side (Canvas::shapeShare):
// a jaw or an eye keeps its curve (and its outline no sharp corner to spike out of).
// A line's narrow side is its width, so lines are judged by their wide side.
float ToleranceFor(const Path& p, float tolerance, float share, bool line = false) {
    if (tolerance <= 0 || p.empty()) return 0;
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const Vec2 size = hi - lo;
    return std::min(tolerance, share * (line ? std::max(size.x, size.y) : std::min(size.x, size.y)));
}
}  // namespace

uint32_t Canvas::AddVertex(Vec2 p, Color32 c) {
    mesh_.vertices.push_back({p, c, {}});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void Canvas::Tri(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void Canvas::Fill(const Path& closed, const Paint& paint, const FillStyle& style) {
    if (closed.size() < 3) return;
    const float s = ScaleOf(xf_);
    // The tolerance is in mesh units, what a viewer sees; outlines are simplified where they land.
    const Path placed = Paths::CounterClockwise(Paths::Transformed(closed, xf_));
    const float tolerance = ToleranceFor(placed, tolerance_, coarse_.shapeShare);
    Path out = Paths::Simplified(placed, tolerance, true, coarse_.minCorners);
    const bool outlined = style.outline.a > 0 && style.outlineWidth > 0;
    if (outlined) {
        // The outline is in local units; scale it with the transform. It is grown from the full
        // outline and simplified after: grown from the coarse one, its sharper corners would spike.
        Affine2 keep = xf_;
        xf_ = Affine2{};
        FillRaw(Paths::Simplified(Paths::Offset(placed, style.outlineWidth * s), tolerance, true,
                                  coarse_.minCorners),
                Paint::Solid(style.outline), 1, true);
        xf_ = keep;
    }
    // Over an outline the fill's own edge needs no fringe: the outline under it is already there.
    FillRaw(out, paint, tolerance_ > 0 ? 1 : std::max(1, style.rings), !outlined);
}

void Canvas::FillRaw(const Path& ccw, const Paint& paint, int rings, bool fringe) {
    const Affine2 inv = xf_.Inverse();
    auto colorAt = [&](Vec2 p) { return paint.At(inv.Apply(p)); };
    const size_t n = ccw.size();
    const Vec2 c = Paths::Centroid(ccw);
    std::vector<uint32_t> edge(n);
    if (StarShaped(ccw, c)) {
        uint32_t center = AddVertex(c, colorAt(c));
        std::vector<uint32_t> prev(n, center);
        for (int k = 1; k <= rings; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(rings);
            std::vector<uint32_t> ring(n);
            for (size_t i = 0; i < n; ++i) {
                Vec2 p = c + (ccw[i] - c) * t;
                ring[i] = AddVertex(p, colorAt(p));
            }
            for (size_t i = 0; i < n; ++i) {
                size_t j = (i + 1) % n;
                if (k == 1) {
                    Tri(center, ring[i], ring[j]);
                } else {
                    Tri(prev[i], ring[i], ring[j]);
                    Tri(prev[i], ring[j], prev[j]);
                }
            }
            prev = std::move(ring);
        }
        edge = prev;
    } else {
        const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
        for (size_t i = 0; i < n; ++i) edge[i] = AddVertex(ccw[i], colorAt(ccw[i]));
        std::vector<uint32_t> tris;
        EarClip(ccw, tris);
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            Tri(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
    }
    if (!fringe || fringe_ <= 0) return;
    Path outer = Paths::Offset(ccw, fringe_);
    std::vector<uint32_t> fr(n);
    for (size_t i = 0; i < n; ++i) fr[i] = AddVertex(outer[i], mesh_.vertices[edge[i]].color.WithAlpha(0));
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Tri(edge[i], fr[i], fr[j]);
        Tri(edge[i], fr[j], edge[j]);
    }
}

namespace {
struct StrokePoint {
    Vec2 p;
    Vec2 normal;  // miter direction scaled by the miter length
    float half;
};
}  // namespace

static void StrokeImpl(Canvas& cv, Mesh& mesh, const Path& in, const std::vector<float>& widths,
                       const Paint& paint, bool closed, float fringe) {
    const Affine2& xf = cv.transform();
    const float s = ScaleOf(xf);
    Path path = Paths::Transformed(in, xf);
    // Coarse drawing drops the points the simplified line stays close to (widths go with them).
    const std::vector<bool> keep = Paths::SimplifyMask(
        path, ToleranceFor(path, cv.tolerance(), cv.shapeShare(), true), closed, cv.minCorners());
    // Drop repeated points, they have no direction.
    std::vector<float> w;
    Path pts;
    for (size_t i = 0; i < path.size(); ++i) {
        if (!keep[i] || (!pts.empty() && (path[i] - pts.back()).SqrLength() < 1e-12f)) continue;
        pts.push_back(path[i]);
        w.push_back(widths[std::min(i, widths.size() - 1)] * 0.5f * s);
    }
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() < 1e-12f) {
        pts.pop_back();
        w.pop_back();
    }
    const size_t n = pts.size();
    if (n < 2) return;
    const Affine2 inv = xf.Inverse();
    std::vector<StrokePoint> sp(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vec2 dPrev = hasPrev ? (pts[i] - pts[(i + n - 1) % n]).Normalized() : Vec2{};
        Vec2 dNext = hasNext ? (pts[(i + 1) % n] - pts[i]).Normalized() : Vec2{};
        if (!hasPrev) dPrev = dNext;
        if (!hasNext) dNext = dPrev;
        Vec2 n0{-dPrev.y, dPrev.x}, n1{-dNext.y, dNext.x};
        Vec2 m = (n0 + n1).Normalized();
        if (m.SqrLength() < 1e-12f) m = n1;
        float cosHalf = Vec2::Dot(m, n1);
        float len = 1.0f / std::max(cosHalf, 0.5f);
        sp[i] = {pts[i], m * len, w[i]};
    }
    auto colorAt = [&](Vec2 p) { return paint.At(inv.Apply(p)); };
    // Four rows: outer fringe, edge, edge, outer fringe.
    std::vector<uint32_t> rows[4];
    for (size_t i = 0; i < n; ++i) {
        const StrokePoint& q = sp[i];
        Color c = colorAt(q.p);
        Vec2 a = q.p + q.normal * (q.half + fringe), b = q.p + q.normal * q.half;
        Vec2 d = q.p - q.normal * q.half, e = q.p - q.normal * (q.half + fringe);
        auto add = [&](Vec2 p, Color col) {
            mesh.vertices.push_back({p, col, {}});
            return static_cast<uint32_t>(mesh.vertices.size() - 1);
        };
        rows[0].push_back(add(a, c.WithAlpha(0)));
        rows[1].push_back(add(b, c));
        rows[2].push_back(add(d, c));
        rows[3].push_back(add(e, c.WithAlpha(0)));
    }
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        for (int r = 0; r < 3; ++r) {
            if ((r == 0 || r == 2) && fringe <= 0) continue;
            mesh.indices.insert(mesh.indices.end(), {rows[r][i], rows[r + 1][i], rows[r + 1][j]});
            mesh.indices.insert(mesh.indices.end(), {rows[r][i], rows[r + 1][j], rows[r][j]});
        }
    }
    if (closed) return;
    // Round caps at both ends.
    for (int end = 0; end < 2; ++end) {
        size_t i = end == 0 ? 0 : n - 1;
        Vec2 dir = end == 0 ? (pts[0] - pts[1]).Normalized() : (pts[n - 1] - pts[n - 2]).Normalized();
        float r = sp[i].half;
        // A cap no wider than the coarse tolerance is left off: the line's end strays less than that.
        if (r <= 1e-6f || r <= cv.tolerance()) continue;
        Color c = colorAt(pts[i]);
        Vec2 nrm{-dir.y, dir.x};
        const int segsCap = cv.tolerance() > 0 ? 3 : 5;
        uint32_t center = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({pts[i], c, {}});
        uint32_t prevIn = 0, prevOut = 0;
        for (int k = 0; k <= segsCap; ++k) {
            float a = PI * static_cast<float>(k) / static_cast<float>(segsCap);
            // From +normal round through the direction to -normal.
            Vec2 u = nrm * std::cos(a) + dir * std::sin(a);
            uint32_t vin = static_cast<uint32_t>(mesh.vertices.size());
            mesh.vertices.push_back({pts[i] + u * r, c, {}});
            mesh.vertices.push_back({pts[i] + u * (r + fringe), c.WithAlpha(0), {}});
            if (k > 0) {
                mesh.indices.insert(mesh.indices.end(), {center, prevIn, vin});
                if (fringe > 0) {
                    mesh.indices.insert(mesh.indices.end(), {prevIn, prevOut, vin + 1});
                    mesh.indices.insert(mesh.indices.end(), {prevIn, vin + 1, vin});
                }
            }
            prevIn = vin;
            prevOut = vin + 1;
        }
    }
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, bool closed) {
    StrokeImpl(*this, mesh_, path, {width}, paint, closed, fringe_);
}

void Canvas::StrokeTapered(const Path& path, float w0, float w1, const Paint& paint) {
    std::vector<float> w(path.size());
    for (size_t i = 0; i < path.size(); ++i)
        w[i] = Mathf::LerpUnclamped(
            w0, w1, path.size() > 1 ? static_cast<float>(i) / static_cast<float>(path.size() - 1) : 0);
    StrokeImpl(*this, mesh_, path, w, paint, false, fringe_);
}

void Canvas::Glow(Vec2 center, Vec2 radius, Color color, int segments) {
    // A glow's edge is soft: coarse drawing may stray twice as far from it.
    Path placed = Paths::Transformed(Paths::Ellipse(center, radius, segments), xf_);
    Path outer = Paths::Simplified(placed, ToleranceFor(placed, tolerance_ * 2, coarse_.shapeShare), true,
                                   coarse_.minCorners);
    Vec2 c = xf_.Apply(center);
    uint32_t ci = AddVertex(c, color);
    const float ts[3] = {0.35f, 0.7f, 1.0f};
    const float as[3] = {0.62f, 0.22f, 0.0f};  // a soft, roughly gaussian falloff
    std::vector<uint32_t> prev;
    for (int r = 0; r < 3; ++r) {
        std::vector<uint32_t> ring;
        for (Vec2 p : outer) ring.push_back(AddVertex(c + (p - c) * ts[r], color.WithAlpha(color.a * as[r])));
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            if (r == 0) {
                Tri(ci, ring[i], ring[j]);
            } else {
                Tri(prev[i], ring[i], ring[j]);
                Tri(prev[i], ring[j], prev[j]);
            }
        }
        prev = std::move(ring);
    }
}

void Canvas::Ring(Vec2 center, Vec2 radius, float width, const Paint& paint, int segments) {
    Stroke(Paths::Ellipse(center, radius, segments), width, paint, true);
}

}  // namespace engine::art
