/*
 * Collects a frame's meshes as items and orders them for drawing. Copied items have their vertices
 * transformed and tinted straight into the list's buffer, while shared items keep pointers to
 * their mesh along with a transform and tint to apply later. Both kinds get their common fields
 * and sequence number from NewItem. Sort moves only the items, so their offsets into the vertex
 * and index buffers stay valid.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Player", "Foreground"};
    return names;
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    // The index of "Default" in Names(); it has to follow if that order changes.
    return 1;
}

void DrawList::Clear() {
    items_.clear();
    // The old vertices stay in the buffer, so only those below this count belong to the current
    // frame.
    vertexCount_ = 0;
    indices_.clear();
    indexCount_ = 0;
    owners_.clear();
    // Without this reset, an owner used last in one frame and first in the next would not be added
    // to the emptied owners_, and its mesh could be freed while still referenced.
    lastOwner_ = nullptr;
    seq_ = 0;
}

void DrawList::Add(int layer, int order, const Mesh& mesh, bool screenSpace, TextureId tex) {
    Add(layer, order, mesh, Affine2{}, Color::White(), screenSpace, tex);
}

void DrawList::Add(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint, bool screenSpace,
                   TextureId tex) {
    AddItem(layer, order, mesh, xf, tint, screenSpace, tex);
}

// Item positions are in submission order until Sort runs, so a `fromItem` taken while adding is
// only meaningful before sorting.
void DrawList::Desaturate(size_t fromItem, float amount, float brightness) {
    const float k = std::clamp(amount, 0.0f, 1.0f);
    for (size_t i = fromItem; i < items_.size(); ++i) {
        DrawItem& it = items_[i];
        if (it.sharedVertices) {
            // A default tint means untinted, as in Place, so it is read as white before the
            // brightness is applied.
            const Color t = it.tint == Color32{} ? Color::White() : it.tint.ToColor();
            it.tint = Color{t.r * brightness, t.g * brightness, t.b * brightness, t.a};
            continue;
        }
        Vertex* v = vertices_.data() + it.firstVertex;
        for (uint32_t j = 0; j < it.vertexCount; ++j) {
            const Color c = v[j].color.ToColor();
            // Weighted grey level of the colour. Pure red has 0.299, so with k = 1 and brightness
            // 0.5 all three channels become about 0.15.
            const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            v[j].color = Color{(c.r + (lum - c.r) * k) * brightness, (c.g + (lum - c.g) * k) * brightness,
                               (c.b + (lum - c.b) * k) * brightness, c.a};
        }
    }
}

DrawItem DrawList::NewItem(int layer, int order, const Mesh& mesh, bool screenSpace, TextureId tex) {
    DrawItem it;
    it.layer = layer;
    it.order = order;
    it.seq = seq_++;
    it.screenSpace = screenSpace;
    it.texture = tex;
    it.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    it.indexCount = static_cast<uint32_t>(mesh.indices.size());
    // Shared indices are counted too, so triangleCount covers both kinds of item.
    indexCount_ += mesh.indices.size();
    return it;
}

void DrawList::AddSharedItem(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint,
                             bool screenSpace) {
    // Returns before NewItem, so an invisible mesh uses up no sequence number and adds nothing to
    // the index count.
    if (mesh.indices.empty() || tint.a <= 0.0f) return;
    // A brightening tint would be clamped as bytes: such items are copied, multiplied before packing.
    if (tint.r > 1.0f || tint.g > 1.0f || tint.b > 1.0f || tint.a > 1.0f)
        return AddItem(layer, order, mesh, xf, tint, screenSpace, 0);
    DrawItem it = NewItem(layer, order, mesh, screenSpace, 0);
    it.sharedVertices = mesh.vertices.data();
    it.sharedIndices = mesh.indices.data();
    it.xf = xf;
    it.tint = tint;
    items_.push_back(it);
}

void DrawList::AddItem(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint,
                       bool screenSpace, TextureId tex) {
    if (mesh.indices.empty() || tint.a <= 0.0f) return;
    DrawItem it = NewItem(layer, order, mesh, screenSpace, tex);
    it.firstVertex = static_cast<uint32_t>(vertexCount_);
    it.firstIndex = static_cast<uint32_t>(indices_.size());
    // Bulk writes: every sprite, label and particle system comes through here every frame.
    const size_t v0 = vertexCount_;
    const size_t n = mesh.vertices.size();
    // At least doubles to keep regrowth rare: with 100 slots, 90 of them used, adding 20 vertices
    // grows the buffer to 200, not 110.
    if (vertices_.size() < v0 + n) vertices_.resize(std::max(v0 + n, vertices_.size() * 2));
    vertexCount_ = v0 + n;
    Vertex* out = vertices_.data() + v0;
    const Vertex* in = mesh.vertices.data();
    // The tint is tested once per mesh, which keeps the branch out of the vertex loops; white
    // skips the multiplication altogether.
    if (tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f) {
        for (size_t i = 0; i < n; ++i) out[i] = {xf.Apply(in[i].pos), in[i].color, in[i].uv};
    } else if (tint.r <= 1.0f && tint.g <= 1.0f && tint.b <= 1.0f && tint.a <= 1.0f) {
        const Color32 t = tint;
        for (size_t i = 0; i < n; ++i) out[i] = {xf.Apply(in[i].pos), in[i].color * t, in[i].uv};
    } else {  // a brightening tint: multiply before packing so channels can grow
        for (size_t i = 0; i < n; ++i) {
            const Color c = in[i].color.ToColor();
            out[i] = {xf.Apply(in[i].pos), Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a},
                      in[i].uv};
        }
    }
    indices_.insert(indices_.end(), mesh.indices.begin(), mesh.indices.end());  // relative to firstVertex
    items_.push_back(it);
}

void DrawList::Sort() {
    // Sequence numbers are unique within a frame, so items with equal layer and order keep their
    // submission order.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
}

}  // namespace engine
