#pragma once
// A picture target with no window and no video subsystem: an SDL surface filled on the CPU (our
// triangle filler for meshes, SDL's software renderer for textured items). Screenshots and read-back pixels come from here in every run, headless or windowed,
// so the same frame always gives the same picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/SoftwareRasteriser.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlDrawListRenderer;

class OffscreenCanvas {
public:
    OffscreenCanvas();
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// Rasterises a sorted list through `view`, (re)making the surface at the view's size.
    /// False with `error` filled when the surface or renderer cannot be made.
    bool Draw(const DrawList& list, const FrameView& view, std::string& error);
    bool ReadPixels(FramePixels& out, std::string& error) const;
    bool SavePng(const std::string& path, std::string& error) const;
    bool ready() const { return renderer_ != nullptr; }
    /// The picture's rows of 0xAARRGGBB pixels (alpha unused), null before the first Draw.
    const void* pixels() const;
    int pitch() const;

private:
    bool Ensure(int width, int height, std::string& error);
    void Release();
    void Fill(const PixelTarget& target, const DrawList& list, const DrawItem& item, const FrameView& view);
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer_;
    std::vector<RasterVertex> raster_;
};

}  // namespace engine
