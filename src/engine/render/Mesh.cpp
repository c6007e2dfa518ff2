/*
 * Joins triangle meshes into one and measures them, both working on vertex positions as stored, so
 * the caller chooses the space through the transform.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Append(const Mesh& other, const Affine2& xf, Color tint) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + other.vertices.size());
    const Color32 t = tint;
    for (const Vertex& v : other.vertices) vertices.push_back({xf.Apply(v.pos), v.color * t, v.uv});
    indices.reserve(indices.size() + other.indices.size());
    // Source indices count from zero, so with 10 vertices already here source index 2 becomes 12.
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Rect Mesh::Bounds() const {
    if (vertices.empty()) return {};
    Vec2 mn = vertices[0].pos, mx = vertices[0].pos;
    for (const Vertex& v : vertices) {
        mn = {std::min(mn.x, v.pos.x), std::min(mn.y, v.pos.y)};
        mx = {std::max(mx.x, v.pos.x), std::max(mx.y, v.pos.y)};
    }
    return {(mn + mx) * 0.5f, mx - mn};
}

}  // namespace engine
