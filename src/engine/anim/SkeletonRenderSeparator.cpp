/*
 * Cuts a skeleton's draw order at named slots and hands each slice to a part renderer on a child
 * object. AddToSkeletonRenderer creates the parts, and RefreshRanges gives them their slices. The
 * renderer's `separator` pointer is the switch that stops it drawing itself, set and cleared as
 * this component is enabled and disabled.
 */
#include "engine/anim/SkeletonRenderSeparator.h"

#include "engine/anim/SkeletonPartsRenderer.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

SkeletonRenderSeparator* SkeletonRenderSeparator::AddToSkeletonRenderer(
    SkeletonRenderer& renderer, const std::vector<std::string>& separatorSlots) {
    GameObject* host = renderer.gameObject();
    auto* sep = host->AddComponent<SkeletonRenderSeparator>();
    sep->skeletonRenderer = &renderer;
    sep->separatorSlotNames = separatorSlots;
    const size_t parts = separatorSlots.size() + 1;
    for (size_t i = 0; i < parts; ++i) {
        GameObject* child = host->scene()->CreateObject("Part" + std::to_string(i), host);
        auto* part = child->AddComponent<SkeletonPartsRenderer>();
        part->source = &renderer;
        part->SetSortingLayer(renderer.sortingLayerName());
        part->sortingOrder = renderer.sortingOrder;
        sep->partsRenderers.push_back(part);
    }
    sep->RefreshRanges();
    // OnEnable does nothing while skeletonRenderer is null, so if it ran inside AddComponent the
    // link still has to be made here.
    if (sep->isActiveAndEnabled()) renderer.separator = sep;
    return sep;
}

void SkeletonRenderSeparator::RefreshRanges() {
    if (!skeletonRenderer || !skeletonRenderer->valid()) return;
    const Skeleton& sk = *skeletonRenderer->skeleton();
    const auto& order = sk.drawOrder();
    std::vector<int> bounds{0};
    for (const std::string& n : separatorSlotNames) {
        int slot = sk.FindSlot(n);
        // Bounds only grow: in ten slots, cuts at 3 and 7 give [0,3), [3,7) and [7,10). A name at
        // position 0, or before the previous cut, adds none.
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == slot && static_cast<int>(i) > bounds.back())
                bounds.push_back(static_cast<int>(i));
    }
    bounds.push_back(static_cast<int>(order.size()));
    for (size_t p = 0; p < partsRenderers.size(); ++p) {
        SkeletonPartsRenderer* part = partsRenderers[p];
        part->source = skeletonRenderer;
        // Skipped names leave fewer ranges than parts; the surplus parts get the empty range
        // [0,0).
        part->firstSlot = p + 1 < bounds.size() ? bounds[p] : 0;
        part->lastSlot = p + 1 < bounds.size() ? bounds[p + 1] : 0;
    }
}

void SkeletonRenderSeparator::SetSortingLayer(const std::string& layerName) {
    for (SkeletonPartsRenderer* p : partsRenderers) p->SetSortingLayer(layerName);
}

void SkeletonRenderSeparator::OnEnable() {
    if (skeletonRenderer) skeletonRenderer->separator = this;
}

void SkeletonRenderSeparator::OnDisable() {
    // Another separator may have taken over the renderer since, and its link must stay.
    if (skeletonRenderer && skeletonRenderer->separator == this) skeletonRenderer->separator = nullptr;
}

}  // namespace engine
