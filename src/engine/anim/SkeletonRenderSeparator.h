#pragma once
// Splits a skeleton's draw order into parts, each drawn by a SkeletonPartsRenderer on a child object.
// The parts' sorting layers and orders can be changed one by one; while the separator is enabled the
// skeleton's own renderer leaves drawing to the parts.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SkeletonRenderer;
class SkeletonPartsRenderer;

class SkeletonRenderSeparator : public Component {
public:
    SkeletonRenderer* skeletonRenderer = nullptr;
    /// Draw-order boundaries: a new part begins at each of these slots.
    std::vector<std::string> separatorSlotNames;
    std::vector<SkeletonPartsRenderer*> partsRenderers;

    /// Adds a separator to `renderer`'s object with one part per range (one part when no slot names are
    /// given) and returns it. The parts start on the renderer's sorting layer and order.
    static SkeletonRenderSeparator* AddToSkeletonRenderer(
        SkeletonRenderer& renderer, const std::vector<std::string>& separatorSlots = {});
    /// Recomputes the parts' slot ranges (after the skeleton was rebuilt).
    void RefreshRanges();
    void SetSortingLayer(const std::string& layerName);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
