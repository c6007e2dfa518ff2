/*
 * Builds an image's triangles and adds them to the draw list. BuildMesh makes a plain quad, or
 * copies the supplied mesh and moves its vertices onto the rectangle, then cuts the result at the
 * fill edge. Populate combines the tints, skips a fully transparent image and submits the mesh.
 * Nothing is cached between calls, so a changed field shows at the next draw.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.pos, b.pos, t), Color::Lerp(a.color.ToColor(), b.color.ToColor(), t),
            Vec2::Lerp(a.uv, b.uv, t)};
}

// Keeps the part of every triangle where side(pos) >= 0 (side is linear in the position).
template <class Side>
Mesh ClipMesh(const Mesh& in, Side side) {
    Mesh out;
    for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        const Vertex tri[3] = {in.vertices[in.indices[t]], in.vertices[in.indices[t + 1]],
                               in.vertices[in.indices[t + 2]]};
        // Cutting a triangle with one straight line leaves at most four corners.
        std::array<Vertex, 4> poly{};
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const Vertex& a = tri[i];
            const Vertex& b = tri[(i + 1) % 3];
            const float da = side(a.pos), db = side(b.pos);
            if (da >= 0 && n < 4) poly[static_cast<size_t>(n++)] = a;
            // The edge crosses the line where side is zero: da = 3 and db = -1 give t = 0.75. The
            // signs differ here, so the divisor is not zero.
            if ((da >= 0) != (db >= 0) && n < 4) poly[static_cast<size_t>(n++)] = Mix(a, b, da / (da - db));
        }
        if (n < 3) continue;
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (int i = 0; i < n; ++i) out.vertices.push_back(poly[static_cast<size_t>(i)]);
        // A fan from the first corner: four corners give triangles 0,1,2 and 0,2,3.
        for (int i = 1; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(),
                               {base, base + static_cast<uint32_t>(i), base + static_cast<uint32_t>(i + 1)});
    }
    return out;
}

// Maps a coordinate from [srcMin, srcMax] to [dstMin, dstMax], keeping `border` source units at each
// end at `scale` and stretching the rest.
float MapSliced(float v, float srcMin, float srcMax, float dstMin, float dstMax, float border, float scale) {
    const float srcSpan = srcMax - srcMin, dstSpan = dstMax - dstMin;
    // At most half the span, so the two borders cannot overlap.
    border = std::min(border, srcSpan * 0.5f);
    // Mapping 0..10 to 0..100 with border 2 and scale 5 fixes 10 units at each end: 1 goes to 5, 9
    // goes to 95, and 5 is halfway through the middle and goes to 50.
    float fixed = border * scale;
    if (2 * fixed > dstSpan) {  // too small for its corners: shrink them
        // With the same border and scale but only 12 units to fill, the scale drops to 3 and each
        // corner takes 6, so they meet in the middle.
        scale = dstSpan / (2 * border);
        fixed = dstSpan * 0.5f;
    }
    if (v <= srcMin + border) return dstMin + (v - srcMin) * scale;
    if (v >= srcMax - border) return dstMax - (srcMax - v) * scale;
    const float midSrc = srcSpan - 2 * border;
    const float t = midSrc > 1e-6f ? (v - srcMin - border) / midSrc : 0.5f;
    return dstMin + fixed + t * (dstSpan - 2 * fixed);
}
}  // namespace

Mesh Image::BuildMesh(const Rect& rect) const {
    Mesh m;
    Rect target = rect;
    if (!mesh || mesh->empty()) {
        const Vec2 a = rect.Min(), b = rect.Max();
        const Color w = Color::White();
        m.vertices = {{{a.x, a.y}, w, {}}, {{b.x, a.y}, w, {}}, {{b.x, b.y}, w, {}}, {{a.x, b.y}, w, {}}};
        m.indices = {0, 1, 2, 0, 2, 3};
    } else {
        const Rect bounds = mesh->Bounds();
        // A mesh with no width or height cannot be stretched, and the divisions below would fail,
        // so nothing is drawn.
        if (bounds.size.x <= 1e-9f || bounds.size.y <= 1e-9f) return m;
        if (preserveAspect) {
            // The smaller ratio fits both ways: a 10x10 mesh in a 100x50 rectangle is scaled by 5
            // to 50x50 and centred.
            const float s = std::min(rect.size.x / bounds.size.x, rect.size.y / bounds.size.y);
            target = Rect{rect.center, bounds.size * s};
        }
        const Vec2 bMin = bounds.Min(), bMax = bounds.Max(), tMin = target.Min(), tMax = target.Max();
        // The supplied mesh is shared and const, so a copy is moved.
        m = *mesh;
        for (Vertex& v : m.vertices) {
            if (sliceBorder > 0) {
                v.pos = {MapSliced(v.pos.x, bMin.x, bMax.x, tMin.x, tMax.x, sliceBorder, sliceScale),
                         MapSliced(v.pos.y, bMin.y, bMax.y, tMin.y, tMax.y, sliceBorder, sliceScale)};
            } else {
                v.pos = {tMin.x + (v.pos.x - bMin.x) * target.size.x / bounds.size.x,
                         tMin.y + (v.pos.y - bMin.y) * target.size.y / bounds.size.y};
            }
        }
    }
    if (fillMethod == FillMethod::None || fillAmount >= 1) return m;
    if (fillAmount <= 0) return Mesh{};
    // The fill is measured on the fitted area, so an image kept in aspect is not cut by the empty
    // margin around it.
    const Vec2 tMin = target.Min(), tMax = target.Max();
    const float f = fillAmount;
    const bool start = fillOrigin == FillOrigin::Start;
    if (fillMethod == FillMethod::Horizontal) {
        // For a target from -50 to 50 filled to 0.25, Start keeps x up to -25 and End keeps x from
        // 25.
        const float cut = start ? tMin.x + f * target.size.x : tMax.x - f * target.size.x;
        return start ? ClipMesh(m, [cut](Vec2 p) { return cut - p.x; })
                     : ClipMesh(m, [cut](Vec2 p) { return p.x - cut; });
    }
    const float cut = start ? tMin.y + f * target.size.y : tMax.y - f * target.size.y;
    return start ? ClipMesh(m, [cut](Vec2 p) { return cut - p.y; })
                 : ClipMesh(m, [cut](Vec2 p) { return p.y - cut; });
}

void Image::Populate(DrawList& list, const UIDrawContext& ctx) {
    const Color tint = Combine(Combine(color, stateTint), ctx.inherited);
    if (tint.a <= 0) return;
    const Mesh m = BuildMesh(ctx.rect);
    list.Add(ctx.layer, ctx.order, m, ctx.toDraw, tint, true, 0);
}

}  // namespace engine::ui
