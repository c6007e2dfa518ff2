/*
 * Draws a frame's items in software into an SDL surface and hands the picture out as RGBA pixels
 * or a PNG. Draw works in passes: the bands place the items' vertices and hash what decides their
 * look, the change tracker compares those hashes with the last frame's, and the bands then repaint
 * only the regions that differ. The surface, the tracker's memory and drawn_ belong together, so
 * Release resets all three. ReadPixels and SavePng fail until a Draw has succeeded.
 */
#include "engine/platform/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "engine/render/BandWorkers.h"
#include "engine/render/SoftwareRasteriser.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

/// An SDL stream that grows a string: what is written lands in `out`.
struct GrowingStream {
    std::string* out;
    size_t at = 0;
    static GrowingStream& Of(SDL_RWops* rw) { return *static_cast<GrowingStream*>(rw->hidden.unknown.data1); }
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).out->size()); }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        GrowingStream& s = Of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                    : static_cast<Sint64>(s.out->size());
        // SDL_SetError returns -1, which is how a seek reports failure. Going past the end is
        // allowed: the next Write grows the string to reach it.
        if (base + offset < 0) return SDL_SetError("seek before the start");
        s.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(s.at);
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Overwrites from the current position and grows the string only by what sticks out: 20 bytes
    // at position 90 of 100 make it 110 long. Returns the number of objects, not bytes, as SDL
    // expects.
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        GrowingStream& s = Of(rw);
        const size_t n = size * count;
        if (s.out->size() < s.at + n) s.out->resize(s.at + n);
        std::memcpy(s.out->data() + s.at, data, n);
        s.at += n;
        return count;
    }
    // Frees only the SDL handle; the string belongs to the caller and keeps the bytes.
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error) {
    GrowingStream stream{&png};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // Points at a local, so the handle must not outlive this function; the final 1 given to
    // IMG_SavePNG_RW has it closed there.
    rw->hidden.unknown.data1 = &stream;
    rw->size = GrowingStream::Size;
    rw->seek = GrowingStream::Seek;
    rw->read = GrowingStream::Read;
    rw->write = GrowingStream::Write;
    rw->close = GrowingStream::Close;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(int bands, Redraw redraw) : bands_(bands), redraw_(redraw) {}
OffscreenCanvas::~OffscreenCanvas() {
    Release();
}

void OffscreenCanvas::Release() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    drawn_ = false;
    // A new surface holds none of the old pixels, so no region of the next frame may count as
    // unchanged.
    changes_.Forget();
}

bool OffscreenCanvas::Ensure(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture has no size (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    // A surface of the right size is kept with its pixels, because Draw leaves unchanged regions
    // as they are.
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    Release();
    // No alpha channel: blending into one would leave the picture slightly see-through.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                " picture surface: " + SDL_GetError();
        return false;
    }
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
// All that decides an item's pixels: its placed vertices, its triangles, its texture's pixels and
// the box it is cut to.
uint64_t HashOf(const DrawItem& item, const PixelBox& box, const RasterVertex* raster, const DrawList& list) {
    // Each int goes through uint32_t first, so a negative low half cannot spread its sign over the
    // high half.
    auto pair = [](int a, int b) {
        return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b);
    };
    uint64_t h =
        HashMix(HashMix(0, (uint64_t{item.vertexCount} << 32) | item.indexCount), pair(box.x0, box.y0));
    h = HashMix(h, pair(box.x1, box.y1));
    static_assert(sizeof(RasterVertex) % sizeof(uint64_t) == 0);
    const size_t words = item.vertexCount * sizeof(RasterVertex) / sizeof(uint64_t);
    for (size_t i = 0; i < words; ++i) {
        uint64_t w;
        // Copied word by word with memcpy, since reading floats through a uint64_t pointer would
        // break the aliasing rules.
        std::memcpy(&w, reinterpret_cast<const char*>(raster) + i * sizeof(uint64_t), sizeof w);
        h = HashMix(h, w);
    }
    const std::span<const uint32_t> idx = list.Indices(item);
    size_t i = 0;
    // Two indices go into each hash step; an odd last one is added after the loop, so 3 indices
    // take two steps.
    for (; i + 1 < idx.size(); i += 2) h = HashMix(h, (uint64_t{idx[i]} << 32) | idx[i + 1]);
    if (i < idx.size()) h = HashMix(h, idx[i]);
    if (item.texture) {
        // Not checked for null: PlaceItems has already skipped items whose image is gone.
        const TextureImage* img = TextureStore::Get(item.texture);
        // The pixels themselves are not hashed, only their address, version and size. A change
        // made in place is noticed only if the version changes too.
        h = HashMix(HashMix(h, reinterpret_cast<uintptr_t>(img->pixels.data())),
                    (uint64_t{item.texture} << 32) | img->version);
        h = HashMix(h, pair(img->width, img->height));
    }
    return h;
}

}  // namespace

// Each band takes every bands-th item: with 3 bands, band 1 places items 1, 4, 7 and so on. The
// bands need no lock because each writes only its own entries of items_ and its own stretch of
// placed_, which Draw has laid out beforehand.
void OffscreenCanvas::PlaceItems(const DrawList& list, const FrameView& view, int band, int bands) {
    const auto& items = list.items();
    for (size_t k = static_cast<size_t>(band); k < items.size(); k += static_cast<size_t>(bands)) {
        const DrawItem& item = items[k];
        PlacedItem& out = items_[k];
        out.box = ClipBox(item.clip, surface_->w, surface_->h);
        if (item.texture) {
            const TextureImage* img = TextureStore::Get(item.texture);
            if (!img || img->pixels.empty()) {  // its image is gone: draw nothing rather than a blank quad
                out.box = {};
                continue;
            }
            // Borrowed from the texture store: the pixels must stay where they are until the bands
            // have drawn.
            out.texture = {img->pixels.data(), img->width, img->height};
        }
        // Screen-space items are already in pixels and get the identity transform.
        const Affine2 xf = item.screenSpace ? Affine2{} : view.worldToPixel;
        RasterVertex* raster = placed_.data() + out.first;
        // Starting from infinities, the first vertex sets all four bounds; an item without
        // vertices ends up with an empty box.
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        list.Place(item, xf, [&](uint32_t i, Vec2 p, Color32 c, Vec2 uv) {
            raster[i] = {p,
                         static_cast<float>(c.r),
                         static_cast<float>(c.g),
                         static_cast<float>(c.b),
                         static_cast<float>(c.a),
                         uv.x,
                         uv.y};
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        });
        // The pixels its vertices span, a pixel wider on each side (NaN positions keep the clip box).
        if (x1 < static_cast<float>(out.box.x0) - 1 || x0 > static_cast<float>(out.box.x1) + 1 ||
            y1 < static_cast<float>(out.box.y0) - 1 || y0 > static_cast<float>(out.box.y1) + 1)
            out.box = {};
        else if (x0 <= x1 && y0 <= y1) {
            // Compared as floats first: a vertex far off (or at infinity) must not overflow an int.
            auto at = [](int edge, float v, bool low) {
                // Tightens an edge only if the vertices lie inside it. With a clip of 0 to 540 and
                // vertices from 10.4 to 20.3, the box becomes 9 to 23: floor 10 less 1, and ceil
                // 21 plus 2, as the end is not included.
                const float e = static_cast<float>(edge);
                return low ? (std::floor(v) - 1 > e ? static_cast<int>(std::floor(v)) - 1 : edge)
                           : (std::ceil(v) + 2 < e ? static_cast<int>(std::ceil(v)) + 2 : edge);
            };
            out.box.x0 = at(out.box.x0, x0, true);
            out.box.y0 = at(out.box.y0, y0, true);
            out.box.x1 = at(out.box.x1, x1, false);
            out.box.y1 = at(out.box.y1, y1, false);
        }
        if (out.box.x0 < out.box.x1 && out.box.y0 < out.box.y1)
            out.hash = HashOf(item, out.box, raster, list);
    }
}

void OffscreenCanvas::DrawBand(const DrawList& list, int band, int bands) {
    const PixelTarget target{static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                             surface_->pitch / 4};
    // One band's end is the next one's beginning, so the rows are covered without gap or overlap:
    // 10 rows in 3 bands give 0 to 3, 3 to 6 and 6 to 10. No two threads write the same row.
    const int rowBegin = target.height * band / bands, rowEnd = target.height * (band + 1) / bands;
    // Taken by value, because each band trims its own copy while the others read the same list.
    for (PixelBox region : changed_) {
        region.y0 = std::max(region.y0, rowBegin);
        region.y1 = std::min(region.y1, rowEnd);
        if (region.y0 < region.y1) DrawRegion(list, target, region);
    }
}

void OffscreenCanvas::DrawRegion(const DrawList& list, const PixelTarget& target, const PixelBox& region) {
    // A window whose origin is the region's corner, used just for clearing. The triangles below
    // get the whole target, since their positions count from the picture's corner.
    const PixelTarget rows{target.pixels + static_cast<ptrdiff_t>(region.y0) * target.stride + region.x0,
                           region.x1 - region.x0, region.y1 - region.y0, target.stride};
    SoftwareRasteriser::Clear(rows, background_);
    const auto& items = list.items();
    // After the clear, each item that touches the region is drawn again in list order, changed or
    // not, or the blending would come out differently.
    for (size_t k = 0; k < items.size(); ++k) {
        const DrawItem& item = items[k];
        const PlacedItem& placed = items_[k];
        const PixelBox& box = placed.box;
        if (std::max(box.x0, region.x0) >= std::min(box.x1, region.x1) ||
            std::max(box.y0, region.y0) >= std::min(box.y1, region.y1))
            continue;
        const RasterVertex* raster = placed_.data() + placed.first;
        const uint32_t* idx = list.Indices(item).data();
        for (uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
            // A bad index would read another item's vertices or run past the end of placed_, so
            // that triangle is left out.
            if (idx[i] >= item.vertexCount || idx[i + 1] >= item.vertexCount ||
                idx[i + 2] >= item.vertexCount)
                continue;
            const RasterVertex &a = raster[idx[i]], &b = raster[idx[i + 1]], &c = raster[idx[i + 2]];
            if (item.texture)
                SoftwareRasteriser::FillTexturedTriangle(target, box, a, b, c, placed.texture, region);
            else
                SoftwareRasteriser::FillTriangle(target, box, a, b, c, region);
        }
    }
}

bool OffscreenCanvas::Draw(const DrawList& list, const FrameView& view, std::string& error) {
    if (!Ensure(view.width, view.height, error)) return false;
    if (!workers_)  // threads only once a picture is wanted: most headless runs never draw one
        workers_ = std::make_unique<BandWorkers>(bands_);
    // Each vertex is placed once, the items shared out among the bands; then each band draws its rows.
    const auto& items = list.items();
    // Resets every entry, so no box or hash from the last frame remains on an item that PlaceItems
    // skips.
    items_.assign(items.size(), PlacedItem{});
    size_t vertices = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        // Items with 4, 4 and 6 vertices start at 0, 4 and 8 and need room for 14. These offsets
        // must be complete before the bands start.
        items_[k].first = vertices;
        vertices += items[k].vertexCount;
    }
    // Only ever grows, to avoid allocating again each frame; whatever lies past this frame's
    // vertices is not read.
    if (placed_.size() < vertices) placed_.resize(vertices);
    background_ = view.background;
    // The tracker reads the boxes and hashes next, so all bands must be done when Run returns.
    workers_->Run([&](int band, int bands) { PlaceItems(list, view, band, bands); });
    // Which tiles to draw again: those whose background or items are not the last frame's.
    if (redraw_ == Redraw::Everything) changes_.Forget();
    uint64_t channels[2];
    static_assert(sizeof(Color) == sizeof channels);
    // The colour's raw bits seed the tracker, so a new background counts as a change even where no
    // item does.
    std::memcpy(channels, &background_, sizeof channels);
    changes_.Begin(surface_->w, surface_->h, HashMix(HashMix(0, channels[0]), channels[1]));
    for (const PlacedItem& placed : items_) changes_.Add(placed.box, placed.hash);
    changed_ = changes_.Finish();
    workers_->Run([&](int band, int bands) { DrawBand(list, band, bands); });
    drawn_ = true;
    return true;
}

const void* OffscreenCanvas::pixels() const {
    return surface_ ? surface_->pixels : nullptr;
}
int OffscreenCanvas::pitch() const {
    return surface_ ? surface_->pitch : 0;
}

bool OffscreenCanvas::ReadPixels(FramePixels& out, std::string& error) const {
    if (!drawn_) {
        error = "no frame has been drawn";
        return false;
    }
    out.width = surface_->w;
    out.height = surface_->h;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0u);
    // RGBA32 names the byte order in memory, whatever the machine's endianness. The last argument
    // is the row length in bytes: 2160 for a width of 540.
    if (SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool OffscreenCanvas::SavePng(const std::string& path, std::string& error) const {
    if (!drawn_) {
        error = "no frame has been drawn";
        return false;
    }
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    // Encoded in memory, then written and closed with every error checked: SDL_image's own file writer
    // does not notice a full disk or a file that takes no data (/dev/full, /proc/...).
    std::string png;
    if (!EncodePng(surface_, png, error)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    // The flush pushes out buffered bytes, so a full disk shows up here and not only at the close.
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Saved now because fclose may overwrite errno.
    const int writeErrno = errno;
    // fclose stands first so that the file is closed after a failed write too. The message then
    // comes from the write if that failed, otherwise from the close.
    if (std::fclose(f) != 0 || !written) {
        error = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

}  // namespace engine
