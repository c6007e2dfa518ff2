#pragma once
// The base of every world-space drawable component (sprites, skeletons, lines, particles, labels).
// Active, enabled renderers register themselves; each frame the render pass asks each one to add
// its meshes to the frame's DrawList.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer : public Component {
public:
    /// "Default", "Player", ... (see SortingLayers).
    void SetSortingLayer(const std::string& name);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder = 0;
    /// Tint multiplied into every vertex; its alpha fades the whole renderer.
    Color color = Color::White();

    /// Adds this renderer's meshes to the frame.
    virtual void Draw(DrawList& list) = 0;
    /// The world rectangle this renderer draws into, for culling; false when unknown (never culled).
    virtual bool GetWorldBounds(Rect& out) const {
        (void)out;
        return false;
    }

    void OnEnable() override;
    void OnDisable() override;

    /// Every registered renderer, in registration order.
    static const std::vector<Renderer*>& All();
    /// Builds the whole frame's world draw list.
    static void DrawAll(DrawList& list);

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 1;
};

}  // namespace engine
