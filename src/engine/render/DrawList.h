#pragma once
// What a frame draws, built fresh every frame and handed to the backend, which rasterises it
// (SDL_RenderGeometry with the software renderer) or, headless without a screenshot, ignores it.
//
// Items are sorted by (sorting layer, order in layer, submission order). World items carry world
// positions and are mapped through the camera by the backend; screen items (the UI) carry pixel
// positions with the origin at the TOP left, as SDL draws.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Sorting layers in drawing order: "Default", "Player", then the UI layers above them.
class SortingLayers {
public:
    static int IndexOf(const std::string& name);  // unknown names sort as "Default"
    static const std::vector<std::string>& Names();
    static constexpr int UI = 100;  // UI canvases draw at UI + their own order
};

/// A texture the backend owns (text glyph runs); 0 means untextured.
using TextureId = uint32_t;

struct DrawItem {
    int layer = 0;
    int order = 0;
    uint32_t seq = 0;
    bool screenSpace = false;
    TextureId texture = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
    /// A shared item (see AddShared) reads its mesh in place: its vertices go through `xf` and take
    /// `tint` where they are drawn. Other items' vertices are the list's own, placed and tinted.
    const Vertex* sharedVertices = nullptr;
    const uint32_t* sharedIndices = nullptr;
    Affine2 xf{};
    Color32 tint{};
    /// Screen-space clip rectangle in pixels (top-left origin); size 0 means none.
    Rect clip{};
};

class DrawList {
public:
    void Clear();
    /// Adds a mesh already in world (or screen) coordinates.
    void Add(int layer, int order, const Mesh& mesh, bool screenSpace = false, TextureId tex = 0);
    /// Adds `mesh` (local coordinates) through `xf`, tinted.
    void Add(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint, bool screenSpace = false,
             TextureId tex = 0);
    /// Adds `mesh` like Add, but as a reference: the item keeps the transform and tint, and the mesh
    /// is read in place when it is drawn (where its vertices are transformed anyway, so each is
    /// placed once instead of twice). `owner` must own the mesh and keep it unchanged; the list (and
    /// every copy of it) holds on to `owner`, so the mesh stays valid for as long as anything can draw
    /// it. Skeletons add their attachments so: a crowd of fish would otherwise copy megabytes of
    /// vertices and indices every frame.
    template <class T>
    void AddShared(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint,
                   const std::shared_ptr<T>& owner, bool screenSpace = false) {
        if (!owner) return Add(layer, order, mesh, xf, tint, screenSpace);
        if (owner.get() != lastOwner_) {
            owners_.push_back(owner);
            lastOwner_ = owner.get();
        }
        AddSharedItem(layer, order, mesh, xf, tint, screenSpace);
    }
    /// Greys out the items added since item `fromItem`: their colours lose `amount` of their
    /// saturation (0..1) and are multiplied by `brightness`. Shared items, whose vertices are not the
    /// list's, only take the brightness. The UI draws disabled controls so.
    void Desaturate(size_t fromItem, float amount, float brightness);
    /// Sorts the items for drawing; the backend calls it.
    void Sort();

    const std::vector<DrawItem>& items() const { return items_; }
    /// The list's own vertices (copied items index into it through firstVertex).
    std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    /// The item's vertices as stored: in its mesh's space for shared items (see Place).
    std::span<const Vertex> Vertices(const DrawItem& item) const {
        return {item.sharedVertices ? item.sharedVertices : vertices_.data() + item.firstVertex,
                item.vertexCount};
    }
    /// Calls out(index, position, colour, uv) for each of the item's vertices as drawn: placed through
    /// `view` (world to pixels, or identity) after the item's own transform, and tinted.
    template <class Out>
    void Place(const DrawItem& item, const Affine2& view, Out&& out) const {
        const std::span<const Vertex> in = Vertices(item);
        const Affine2 xf = item.sharedVertices ? view * item.xf : view;
        const bool tinted = item.sharedVertices && !(item.tint == Color32{});
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const Vertex& v = in[i];
            out(i, xf.Apply(v.pos), tinted ? v.color * item.tint : v.color, v.uv);
        }
    }
    /// The item's triangles, three indices each, relative to its first vertex.
    std::span<const uint32_t> Indices(const DrawItem& item) const {
        return {item.sharedIndices ? item.sharedIndices : indices_.data() + item.firstIndex, item.indexCount};
    }
    size_t triangleCount() const { return indexCount_ / 3; }
    /// World-space view rectangle items outside of which may be skipped (set by the frame's camera).
    Rect cullRect{};
    bool cull = false;
    /// Pixels per world unit of the frame's camera (0: unknown). Art seen small may draw coarser.
    float pixelsPerUnit = 0;

private:
    std::vector<DrawItem> items_;
    // Never shrinks: Clear only resets the count, so a frame writes its vertices in place.
    std::vector<Vertex> vertices_;
    size_t vertexCount_ = 0;
    std::vector<uint32_t> indices_;
    size_t indexCount_ = 0;  // own and shared
    std::vector<std::shared_ptr<const void>> owners_;
    const void* lastOwner_ = nullptr;
    uint32_t seq_ = 0;

    void AddItem(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint, bool screenSpace,
                 TextureId tex);
    void AddSharedItem(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint,
                       bool screenSpace);
    DrawItem NewItem(int layer, int order, const Mesh& mesh, bool screenSpace, TextureId tex);
};

}  // namespace engine
