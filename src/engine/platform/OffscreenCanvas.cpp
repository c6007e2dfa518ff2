#include "engine/platform/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/SdlDrawListRenderer.h"
#include "engine/render/SoftwareRasteriser.h"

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

namespace {
PixelBox ClipBox(const Rect& clip, int width, int height) {
    PixelBox box{0, 0, width, height};
    if (clip.size.x > 0 && clip.size.y > 0) {
        box.x0 = std::max(0, static_cast<int>(std::floor(clip.Min().x)));
        box.y0 = std::max(0, static_cast<int>(std::floor(clip.Min().y)));
        box.x1 = std::min(width, static_cast<int>(std::ceil(clip.Max().x)));
        box.y1 = std::min(height, static_cast<int>(std::ceil(clip.Max().y)));
    }
    return box;
}
}  // namespace

void OffscreenCanvas::Fill(const PixelTarget& target, const DrawList& list, const DrawItem& item,
                           const FrameView& view) {
    const PixelBox box = ClipBox(item.clip, target.width, target.height);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    const Affine2 xf = item.screenSpace ? Affine2{} : view.worldToPixel;
    raster_.resize(item.vertexCount);
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const Vertex& v = list.vertices()[item.firstVertex + i];
        raster_[i] = {xf.Apply(v.pos), static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                      static_cast<float>(v.color.b), static_cast<float>(v.color.a)};
    }
    const uint32_t* idx = list.Indices(item).data();
    for (uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
        if (idx[i] >= item.vertexCount || idx[i + 1] >= item.vertexCount || idx[i + 2] >= item.vertexCount) continue;
        SoftwareRasteriser::FillTriangle(target, box, raster_[idx[i]], raster_[idx[i + 1]], raster_[idx[i + 2]]);
    }
}

bool OffscreenCanvas::Draw(const DrawList& list, const FrameView& view, std::string& error) {
    if (!Ensure(view.width, view.height, error)) return false;
    const PixelTarget target{static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4};
    SoftwareRasteriser::Clear(target, view.background);
    drawer_->Begin();
    // Plain meshes go through our filler straight into the surface; textured ones (text) through
    // SDL's software renderer, flushed at once so the two keep the list's order.
    for (const DrawItem& item : list.items()) {
        if (item.texture) {
            drawer_->DrawOne(list, item, view);
            SDL_RenderFlush(renderer_);
        } else {
            Fill(target, list, item, view);
        }
    }
    return true;
}

const void* OffscreenCanvas::pixels() const { return surface_ ? surface_->pixels : nullptr; }
int OffscreenCanvas::pitch() const { return surface_ ? surface_->pitch : 0; }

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
