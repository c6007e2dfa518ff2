/*
 * Fills the frame's DrawList in two steps: first the active renderers that are not culled, then
 * the overlays in the order they were added. The view's rectangle and scale go into the list
 * before anything draws, so a Draw can rely on them. The overlays and the cull count live in one
 * state shared by the whole program.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FrameView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
struct OverlayEntry {
    int id;
    RenderPass::Overlay fn;
};
struct PassState {
    std::vector<OverlayEntry> overlays;
    int nextId = 1;
    int culled = 0;
};
PassState& state() {
    static PassState s;
    return s;
}
}  // namespace

void RenderPass::BuildFrame(DrawList& list, const Camera* camera) {
    PassState& s = state();
    list.Clear();
    list.cull = camera != nullptr;
    list.pixelsPerUnit = 0;
    if (camera) {
        const FrameView view =
            FrameView::FromCamera(camera, Screen::Current().width, Screen::Current().height);
        list.cullRect = view.worldBounds;
        // The root of the determinant's size gives the scale whatever the rotation: 100 on both
        // axes gives sqrt(10000) = 100. A flipped axis makes the determinant negative, hence the
        // fabs.
        list.pixelsPerUnit = std::sqrt(
            std::fabs(view.worldToPixel.a * view.worldToPixel.d - view.worldToPixel.b * view.worldToPixel.c));
    }
    s.culled = 0;
    // By index, not by iterator: a Draw that enables another renderer must not break the walk.
    const auto& all = Renderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        if (!r->isActiveAndEnabled()) continue;
        Rect bounds;
        if (list.cull && r->GetWorldBounds(bounds) && !bounds.Overlaps(list.cullRect)) {
            ++s.culled;
            continue;
        }
        r->Draw(list);
    }
    for (size_t i = 0; i < s.overlays.size(); ++i) {
        Overlay fn = s.overlays[i].fn;  // a copy: the overlay may remove itself while it runs
        // Calling an empty std::function would throw, so such an overlay is passed over.
        if (fn) fn(list);
    }
}

int RenderPass::AddOverlay(Overlay overlay) {
    PassState& s = state();
    const int id = s.nextId++;
    s.overlays.push_back({id, std::move(overlay)});
    return id;
}

void RenderPass::RemoveOverlay(int id) {
    std::erase_if(state().overlays, [id](const OverlayEntry& o) { return o.id == id; });
}

int RenderPass::culledLastFrame() {
    return state().culled;
}

}  // namespace engine
