/*
 * Turns a list of points into a triangle strip mesh in world space. BuildMesh resolves the points,
 * measures the length along them, then places two vertices per point, offset along the corner's
 * normal, and joins neighbouring pairs into quads. Draw rebuilds the mesh on each call, while
 * GetWorldBounds works from the points alone and pads them by the widest possible corner.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// A quarter turn counterclockwise: (1, 0) becomes (0, 1).
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}
// Sharp corners would throw the mitre far out; past this factor of the half width it is clamped.
constexpr float kMaxMiter = 4.0f;
}  // namespace

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
    positions_ = positions;
}

Vec2 LineRenderer::WorldPoint(size_t i, const Affine2& xf) const {
    return useWorldSpace ? positions_[i].xy() : xf.Apply(positions_[i].xy());
}

const Mesh& LineRenderer::BuildMesh() {
    mesh_.Clear();
    const size_t n = positions_.size();
    // A single point has no direction, so the mesh stays empty. Past here m is at least 2, which
    // keeps the m - 1 divisions and index counts valid.
    if (n < 2) return mesh_;
    const Affine2 xf = useWorldSpace ? Affine2{} : transform().localToWorld();

    // The walk: every point, and for a loop the first point again at the end so the gradient and
    // the width reach their end values where the ring closes.
    world_.clear();
    for (size_t i = 0; i < n; ++i) world_.push_back(WorldPoint(i, xf));
    if (loop) world_.push_back(world_.front());
    const size_t m = world_.size();
    along_.assign(m, 0.0f);
    // Distance from the start to each point, so gradient and width follow length rather than point
    // count.
    for (size_t i = 1; i < m; ++i) along_[i] = along_[i - 1] + Vec2::Distance(world_[i - 1], world_[i]);
    const float total = along_.back();

    auto direction = [&](size_t from, size_t to) { return (world_[to] - world_[from]).Normalized(); };
    Vec2 lastNormal{0, 1};
    mesh_.vertices.reserve(m * 2);
    for (size_t i = 0; i < m; ++i) {
        // Directions into and out of this point; a loop's ends wrap round to each other.
        Vec2 in{}, out{};
        // In a closed walk the last entry repeats the first, so the segment into the start is the
        // one from m - 2 to m - 1.
        if (i > 0)
            in = direction(i - 1, i);
        else if (loop)
            in = direction(m - 2, m - 1);
        if (i + 1 < m)
            out = direction(i, i + 1);
        else if (loop)
            out = direction(0, 1);
        // An open end has only one direction, and repeated points can give none, so each side
        // borrows from the other.
        if (in.SqrLength() == 0) in = out;
        if (out.SqrLength() == 0) out = in;

        // When all points coincide the length is 0, and the index fraction is used instead.
        const float t = total > 1e-6f ? along_[i] / total : static_cast<float>(i) / static_cast<float>(m - 1);
        const float half = 0.5f * widthMultiplier * (startWidth + (endWidth - startWidth) * t);
        Vec2 normal = Perp((in + out).Normalized());
        // On an exact reversal the two directions cancel out and leave no bisector, so the
        // incoming segment's normal is used.
        if (normal.SqrLength() == 0) normal = in.SqrLength() > 0 ? Perp(in) : lastNormal;  // a U-turn
        // Cosine between the corner normal and the segment normal. Dividing by it keeps the line's
        // width constant through the bend: a right angle gives 0.707, so the vertices sit 1.41
        // half widths out.
        const float cosHalf = std::fabs(Vec2::Dot(normal, Perp(out.SqrLength() > 0 ? out : in)));
        const float extent = half * std::min(kMaxMiter, cosHalf > 1e-3f ? 1.0f / cosHalf : kMaxMiter);
        lastNormal = normal;

        const Color c = colorGradient.Evaluate(t);
        mesh_.vertices.push_back({world_[i] + normal * extent, c, {}});
        mesh_.vertices.push_back({world_[i] - normal * extent, c, {}});
    }
    mesh_.indices.reserve((m - 1) * 6);
    for (uint32_t i = 0; i + 1 < m; ++i) {
        // Vertices 2i and 2i + 1 are the two sides at point i, and the next two belong to the
        // following point; two triangles fill the quad between them.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c, b, d, c});
    }
    return mesh_;
}

void LineRenderer::Draw(DrawList& list) {
    const Mesh& strip = BuildMesh();
    // The identity transform is right here because the vertices are already in world coordinates.
    list.Add(sortingLayer(), sortingOrder, strip, Affine2{}, color);
}

bool LineRenderer::GetWorldBounds(Rect& out) const {
    // Without points the bounds are a default rectangle and the call still returns true.
    if (positions_.empty()) {
        out = {};
        return true;
    }
    const Affine2 xf = useWorldSpace ? Affine2{} : transform().localToWorld();
    Vec2 lo = WorldPoint(0, xf), hi = lo;
    for (size_t i = 1; i < positions_.size(); ++i) {
        const Vec2 p = WorldPoint(i, xf);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The mitre clamp limits how far a vertex can lie from its point: with both widths 0.1 and
    // multiplier 1 the pad is 0.2 on each side.
    const float pad =
        kMaxMiter * 0.5f * std::fabs(widthMultiplier) * std::max(std::fabs(startWidth), std::fabs(endWidth));
    out = {(lo + hi) * 0.5f, hi - lo + Vec2{2 * pad, 2 * pad}};
    return true;
}

}  // namespace engine
