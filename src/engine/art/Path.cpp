/*
 * Builds point lists for curves and polygons by sampling them at even parameter steps, and
 * provides the geometry that works on such lists. The sign of `SignedArea2` decides winding, which
 * `CounterClockwise` normalises and `Offset` relies on to tell outside from inside. Simplification
 * first marks the points to keep in a flag list, then `Simplified` copies those over. The
 * functions share no state and return new values, leaving their inputs as they were.
 */
#include "engine/art/Path.h"

#include <algorithm>

namespace engine::art::Paths {

Path Ellipse(Vec2 center, Vec2 radius, int segments) {
    segments = std::max(segments, 3);
    Path p;
    p.reserve(segments);
    // Stops before the full turn, because a closed path must not repeat its first corner.
    for (int i = 0; i < segments; ++i) {
        float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({center.x + std::cos(a) * radius.x, center.y + std::sin(a) * radius.y});
    }
    return p;
}

Path Arc(Vec2 center, Vec2 radius, float fromDeg, float toDeg, int segments) {
    segments = std::max(segments, 1);
    Path p;
    // Includes both ends, so an arc has `segments` + 1 points.
    for (int i = 0; i <= segments; ++i) {
        float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) * Deg2Rad;
        p.push_back({center.x + std::cos(a) * radius.x, center.y + std::sin(a) * radius.y});
    }
    return p;
}

Path RoundedRect(Rect rect, float r, int cornerSegments) {
    Vec2 mn = rect.Min(), mx = rect.Max();
    // Limits the radius to half the shorter side so that corners cannot overlap: a 4 by 2
    // rectangle asked for r = 3 gets 1.
    r = std::max(0.0f, std::min(r, std::min(rect.size.x, rect.size.y) * 0.5f));
    Path p;
    const Vec2 centers[4] = {
        {mx.x - r, mn.y + r}, {mx.x - r, mx.y - r}, {mn.x + r, mx.y - r}, {mn.x + r, mn.y + r}};
    // Corner c starts its quarter turn at this angle; together with the order of `centers` this
    // walks the outline counter-clockwise.
    const float starts[4] = {-90, 0, 90, 180};
    for (int c = 0; c < 4; ++c) {
        // With no radius the centre is the corner itself, so it is added once rather than as a run
        // of identical points.
        if (r <= 1e-6f) {
            p.push_back(centers[c]);
            continue;
        }
        for (int i = 0; i <= cornerSegments; ++i) {
            float a =
                (starts[c] + 90.0f * static_cast<float>(i) / static_cast<float>(cornerSegments)) * Deg2Rad;
            p.push_back({centers[c].x + std::cos(a) * r, centers[c].y + std::sin(a) * r});
        }
    }
    return p;
}

Path RegularPolygon(Vec2 center, float radius, int sides, float rotationDeg) {
    sides = std::max(sides, 3);
    Path p;
    for (int i = 0; i < sides; ++i) {
        float a = (rotationDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * Deg2Rad;
        p.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    return p;
}

Path Star(Vec2 center, float outer, float inner, int points, float rotationDeg) {
    points = std::max(points, 2);
    Path p;
    // Outer and inner corners alternate, 180 / `points` degrees apart: 5 points give 10 corners at
    // steps of 36 degrees.
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = (rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * Deg2Rad;
        p.push_back({center.x + std::cos(a) * r, center.y + std::sin(a) * r});
    }
    return p;
}

Path CubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments) {
    segments = std::max(segments, 1);
    Path p;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments), u = 1 - t;
        p.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return p;
}

Path CatmullRom(const Path& c, bool closed, int seg) {
    const int n = static_cast<int>(c.size());
    if (n < 3 || seg < 1) return c;
    auto at = [&](int i) {
        // The second modulo handles the negative index of the first span: for n = 5, i = -1
        // becomes -1, then 4, the last point. An open path repeats its end points instead.
        if (closed) return c[static_cast<size_t>(((i % n) + n) % n)];
        return c[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    Path out;
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Leaves out t = 1, since the next span starts at that very point. Four controls with
        // `seg` = 8 give 32 points when closed, or 25 when open, including the last one added
        // after the loop.
        for (int s = 0; s < seg; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(seg), t2 = t * t, t3 = t2 * t;
            // This gives p1 at t = 0 and p2 at t = 1, so the curve passes through the controls; p0
            // and p3 just set the tangents.
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    if (!closed) out.push_back(c.back());
    return out;
}

Path Transformed(const Path& path, const Affine2& xf) {
    Path p;
    p.reserve(path.size());
    for (Vec2 v : path) p.push_back(xf.Apply(v));
    return p;
}

float SignedArea2(const Path& c) {
    float a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        Vec2 p = c[i], q = c[(i + 1) % n];
        // Shoelace sum: a counter-clockwise unit square gives 2, the same square clockwise gives
        // -2.
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

Vec2 Centroid(const Path& c) {
    float a2 = SignedArea2(c);
    // Without area the weighted formula would divide by almost zero, so the plain average of the
    // points stands in, or the origin for an empty path.
    if (std::fabs(a2) < 1e-9f) {
        Vec2 s{};
        for (Vec2 v : c) s += v;
        return c.empty() ? s : s / static_cast<float>(c.size());
    }
    Vec2 s{};
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        Vec2 p = c[i], q = c[(i + 1) % n];
        float cr = p.x * q.y - q.x * p.y;
        s += (p + q) * cr;
    }
    // The usual divisor is six times the area, and `a2` is already twice the area. Its sign
    // cancels with that of the sum, so either winding works.
    return s / (3.0f * a2);
}

Path CounterClockwise(const Path& c) {
    if (SignedArea2(c) >= 0) return c;
    return Path(c.rbegin(), c.rend());
}

Path Offset(const Path& closed, float d) {
    // The result follows the order of this copy, so for a clockwise input its indices run opposite
    // to those of `closed`.
    Path c = CounterClockwise(closed);
    const size_t n = c.size();
    Path out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = c[(i + n - 1) % n], cur = c[i], next = c[(i + 1) % n];
        Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
        Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};  // outward for counter-clockwise paths
        Vec2 m = (n0 + n1).Normalized();
        float cosHalf = Vec2::Dot(m, n1);
        // Moving a corner by d / cosHalf shifts both adjoining edges by d: a right angle has
        // cosHalf of about 0.707 and moves 1.414 d. The cap of about 2.86 d stops sharp corners
        // from shooting far out.
        float len = cosHalf > 0.35f ? 1.0f / cosHalf : 1.0f / 0.35f;
        // Opposite normals cancel where the path doubles back, leaving no bisector; the next
        // edge's normal is used instead.
        if (m.SqrLength() < 1e-12f) m = n1, len = 1;
        out[i] = cur + m * (d * len);
    }
    return out;
}

bool Contains(const Path& c, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        // One end must lie above p.y and the other not, so a ray through a shared corner is not
        // counted twice. It also rules out horizontal edges, whose division would be by zero.
        if (((c[i].y > p.y) != (c[j].y > p.y)) &&
            (p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x))
            in = !in;
    }
    return in;
}

namespace {
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    const float t = len2 > 1e-12f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Marks the points strictly between `first` and `last` that the line between them cannot stand for.
void DouglasPeucker(const Path& p, size_t first, size_t last, float tolerance, std::vector<bool>& keep) {
    float worst = 0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const float d = SegmentDistance(p[i], p[first], p[last]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    // Since `worst` exceeds a tolerance of at least zero from here on, `at` lies strictly inside
    // the range and both recursive ranges shrink.
    if (worst <= tolerance) return;
    keep[at] = true;
    DouglasPeucker(p, first, at, tolerance, keep);
    DouglasPeucker(p, at, last, tolerance, keep);
}
}  // namespace

std::vector<bool> SimplifyMask(const Path& path, float tolerance, bool closed, size_t minPoints) {
    const size_t n = path.size();
    // Also catches the empty path, before `keep[0]` is touched.
    if (tolerance <= 0 || n <= (closed ? std::max<size_t>(minPoints, 3) : 2))
        return std::vector<bool>(n, true);
    // A closed path gets one extra flag for the repeated first point in `ring`; it is popped again
    // below.
    std::vector<bool> keep(closed ? n + 1 : n, false);
    keep[0] = true;
    if (closed) {
        // Split the ring at the point farthest from the first, then simplify both halves.
        Path ring(path);
        ring.push_back(path[0]);
        size_t far = 1;
        float best = -1;
        for (size_t i = 1; i < n; ++i) {
            const float d = (path[i] - path[0]).SqrLength();
            if (d > best) {
                best = d;
                far = i;
            }
        }
        keep[far] = true;
        DouglasPeucker(ring, 0, far, tolerance, keep);
        DouglasPeucker(ring, far, n, tolerance, keep);
        keep.pop_back();
        // Too few left: take back evenly spaced points so small round shapes stay round.
        if (static_cast<size_t>(std::count(keep.begin(), keep.end(), true)) < minPoints) {
            // Adds to the points already kept. With 32 points and `minPoints` = 8 this marks 0, 4,
            // 8 and so on up to 28.
            for (size_t k = 0; k < minPoints; ++k) keep[k * n / minPoints] = true;
        }
    } else {
        keep[n - 1] = true;
        DouglasPeucker(path, 0, n - 1, tolerance, keep);
    }
    return keep;
}

Path Simplified(const Path& path, float tolerance, bool closed, size_t minPoints) {
    const std::vector<bool> keep = SimplifyMask(path, tolerance, closed, minPoints);
    Path out;
    for (size_t i = 0; i < path.size(); ++i)
        if (keep[i]) out.push_back(path[i]);
    return out;
}

}  // namespace engine::art::Paths
