#pragma once
// Vector art: triangles with per-vertex colours, in the owner's local space. Every sprite, skeleton
// attachment, UI image and effect is one of these; nothing is read from image files.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// 20 bytes, laid out as SDL_Vertex: a frame writes hundreds of thousands of these, so they stay small.
struct Vertex {
    Vec2 pos;
    Color32 color;
    Vec2 uv;  // only for textured draws (text glyphs)
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per face

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    /// Appends another mesh, transformed and tinted.
    void Append(const Mesh& other, const Affine2& xf, Color tint = Color::White());
    Rect Bounds() const;
};

}  // namespace engine
