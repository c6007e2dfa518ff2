/*
 * Keeps the shared list of enabled renderers, which enabling appends to and disabling erases from,
 * for the frame's drawing to walk.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

void Renderer::SetSortingLayer(const std::string& name) {
    sortingLayerName_ = name;
    // Resolved once here, so readers of the layer get a number without a name lookup.
    sortingLayer_ = SortingLayers::IndexOf(name);
}

void Renderer::OnEnable() {
    Registry().push_back(this);
}
void Renderer::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::DrawAll(DrawList& list) {
    for (Renderer* r : Registry())
        if (r->isActiveAndEnabled()) r->Draw(list);
}

}  // namespace engine
