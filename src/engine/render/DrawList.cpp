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
    return 1;
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    seq_ = 0;
}

void DrawList::Add(int layer, int order, const Mesh& mesh, bool screenSpace, TextureId tex) {
    Add(layer, order, mesh, Affine2{}, Color::White(), screenSpace, tex);
}

void DrawList::Add(int layer, int order, const Mesh& mesh, const Affine2& xf, Color tint, bool screenSpace,
                   TextureId tex) {
    if (mesh.indices.empty() || tint.a <= 0.0f) return;
    DrawItem it;
    it.layer = layer;
    it.order = order;
    it.seq = seq_++;
    it.screenSpace = screenSpace;
    it.texture = tex;
    it.firstVertex = static_cast<uint32_t>(vertices_.size());
    it.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    it.firstIndex = static_cast<uint32_t>(indices_.size());
    it.indexCount = static_cast<uint32_t>(mesh.indices.size());
    for (const Vertex& v : mesh.vertices) {
        Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        vertices_.push_back({xf.Apply(v.pos), c, v.uv});
    }
    for (uint32_t i : mesh.indices) indices_.push_back(i);  // relative to firstVertex
    items_.push_back(it);
}

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
}

}  // namespace engine
