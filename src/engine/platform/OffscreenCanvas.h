#pragma once
// A picture target with no window and no video subsystem: an SDL surface filled on the CPU by our
// triangle filler, meshes and textured items (text) alike. The rows are split into bands drawn side
// by side on a few threads; every pixel sees the same operations in the same order whatever the
// number of bands, so the picture never depends on it. Screenshots and read-back pixels come from
// here in every run, headless or windowed, so the same frame always gives the same picture.
// A frame draws again only the tiles whose items changed since the frame before (ChangedRegions):
// the rest of the picture already holds those pixels, the same ones a whole drawing gives.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/render/ChangedRegions.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/SoftwareRasteriser.h"

struct SDL_Surface;

namespace engine {

class BandWorkers;

class OffscreenCanvas {
public:
    enum class Redraw { Changed, Everything };
    /// `bands`: rows drawn side by side (0: one band per core, up to BandWorkers::kMaxBands).
    /// `redraw`: what a frame draws again, the changed tiles or all of the picture.
    explicit OffscreenCanvas(int bands = 0, Redraw redraw = Redraw::Changed);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// Rasterises a sorted list through `view`, (re)making the surface at the view's size.
    /// False with `error` filled when the surface or renderer cannot be made.
    bool Draw(const DrawList& list, const FrameView& view, std::string& error);
    bool ReadPixels(FramePixels& out, std::string& error) const;
    bool SavePng(const std::string& path, std::string& error) const;
    bool ready() const { return drawn_; }
    /// The picture's rows of 0xAARRGGBB pixels (alpha unused), null before the first Draw.
    const void* pixels() const;
    int pitch() const;
    /// The rectangles the last Draw drew again (the pixels outside them did not change).
    const std::vector<PixelBox>& changed() const { return changed_; }

private:
    bool Ensure(int width, int height, std::string& error);
    void Release();
    /// Places the vertices of every `bands`-th item, from item `band` on, into placed_.
    void PlaceItems(const DrawList& list, const FrameView& view, int band, int bands);
    void DrawBand(const DrawList& list, int band, int bands);
    /// Draws the items that reach into `region` again, there only, over the background.
    void DrawRegion(const DrawList& list, const PixelTarget& target, const PixelBox& region);
    SDL_Surface* surface_ = nullptr;
    bool drawn_ = false;
    int bands_;
    std::unique_ptr<BandWorkers> workers_;
    /// Every item's vertices in pixels, placed once a frame for all bands, and where each item's
    /// vertices start in it and the pixels it may touch (empty: nothing to draw).
    struct PlacedItem {
        size_t first = 0;
        PixelBox box;
        TextureView texture;
        uint64_t hash = 0;  ///< stands for all that decides its pixels (see ChangedRegions)
    };
    std::vector<RasterVertex> placed_;
    Color background_;
    std::vector<PlacedItem> items_;
    Redraw redraw_;
    ChangedRegions changes_;
    std::vector<PixelBox> changed_;
};

}  // namespace engine
