#pragma once
// Draws a sorted DrawList on an SDL renderer: world items through the frame's view, screen items
// as pixels, each with SDL_RenderGeometry and per-vertex colours, alpha blended. Textured items use
// the TextureStore's images, uploaded on first use and again when their version changes. Used by
// the window and by the offscreen canvas alike, so both draw the same way.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlDrawListRenderer {
public:
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    /// Clears to the view's background and draws every item of `list` in its current order.
    void Draw(const DrawList& list, const FrameView& view);
    /// Starts a frame: forgets textures whose images are gone and resets the clip and blending.
    void Begin();
    /// Draws one item of `list` (queued: SDL_RenderFlush draws it now).
    void DrawOne(const DrawList& list, const DrawItem& item, const FrameView& view);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint32_t version = 0;
    };
    SDL_Texture* TextureFor(TextureId id);
    void DropTexturesNoLongerStored();

    void SetClip(const Rect& clip);

    SDL_Renderer* renderer_;
    Rect clip_{};
    bool blending_ = false;
    std::unordered_map<TextureId, Cached> textures_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
