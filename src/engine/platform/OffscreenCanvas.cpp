#include "engine/platform/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/SdlDrawListRenderer.h"

namespace engine {

OffscreenCanvas::OffscreenCanvas() = default;
OffscreenCanvas::~OffscreenCanvas() { Release(); }

void OffscreenCanvas::Release() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenCanvas::Ensure(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture has no size (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    Release();
    // No alpha channel: blending into one would leave the picture slightly see-through.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                " picture surface: " + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        Release();
        return false;
    }
    drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_);
    return true;
}

bool OffscreenCanvas::Draw(const DrawList& list, const FrameView& view, std::string& error) {
    if (!Ensure(view.width, view.height, error)) return false;
    drawer_->Draw(list, view);
    SDL_RenderFlush(renderer_);
    return true;
}

bool OffscreenCanvas::ReadPixels(FramePixels& out, std::string& error) const {
    if (!renderer_) {
        error = "no frame has been drawn";
        return false;
    }
    out.width = surface_->w;
    out.height = surface_->h;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0u);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool OffscreenCanvas::SavePng(const std::string& path, std::string& error) const {
    if (!renderer_) {
        error = "no frame has been drawn";
        return false;
    }
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
