#pragma once
// The frame's render pass: gathers every active world renderer whose bounds meet the camera's view
// into the frame's DrawList, then lets the overlays (the UI canvases) add their screen items.
//
//   engine.onRender = [&] { RenderPass::BuildFrame(list, Camera::main()); backend->Render(list); };
#include <functional>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;

class RenderPass {
public:
    using Overlay = std::function<void(DrawList&)>;

    /// Clears `list` and fills it with this frame's items. Renderers outside the view of `camera`
    /// (on a Screen-sized target) are skipped; with no camera nothing is culled.
    static void BuildFrame(DrawList& list, const Camera* camera);
    /// Adds a drawing step that runs after the world renderers, in the order added; returns its id.
    static int AddOverlay(Overlay overlay);
    static void RemoveOverlay(int id);
    /// Renderers skipped by culling in the last BuildFrame.
    static int culledLastFrame();
};

}  // namespace engine
