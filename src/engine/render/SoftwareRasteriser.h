#pragma once
// Our own triangle filler for pictures drawn on the CPU (headless screenshots, the offscreen canvas
// of windowed runs). SDL's software renderer fills a triangle by visiting every pixel of its
// bounding box and dividing per pixel for each colour channel, and blends through a scratch surface
// per triangle: a full-screen gradient alone costs it about 12 ms at 540x960. This one walks only
// the covered span of each row and steps the colours by constant increments.
//
// Coverage: a pixel belongs to a triangle when its centre lies inside, with half-open edges, so
// triangles that share an edge (every quad, every fan) cover each pixel along it exactly once.
// Colours are straight alpha, blended "over" an opaque target.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// Rows of 32-bit pixels 0xAARRGGBB (SDL's ARGB8888/RGB888 on this machine's byte order).
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    /// Pixels from one row to the next.
    int stride = 0;
};

/// Integer pixel bounds, max exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct RasterVertex {
    Vec2 pos;            // pixels, y down
    float r, g, b, a;    // 0..255
    float u = 0, v = 0;  // texture point, 0..1 across the texture (textured fills only)
};

/// An RGBA8 image to sample: straight alpha, bytes R, G, B, A, rows top to bottom.
struct TextureView {
    const uint32_t* rgba = nullptr;
    int width = 0, height = 0;
};

class SoftwareRasteriser {
public:
    static void Clear(const PixelTarget& target, Color c);
    /// Fills one triangle, clipped to `clip` (itself within the target).
    static void FillTriangle(const PixelTarget& target, const PixelBox& clip, const RasterVertex& v0,
                             const RasterVertex& v1, const RasterVertex& v2);
    /// Writes only the pixels inside `write` of the triangle filled in `clip`, each exactly as that
    /// fill gives it: a part of the picture is drawn again as it was drawn whole.
    static void FillTriangle(const PixelTarget& target, const PixelBox& clip, const RasterVertex& v0,
                             const RasterVertex& v1, const RasterVertex& v2, const PixelBox& write);
    /// Fills one triangle with the texture's texels, tinted by the vertex colours (text glyphs).
    static void FillTexturedTriangle(const PixelTarget& target, const PixelBox& clip, const RasterVertex& v0,
                                     const RasterVertex& v1, const RasterVertex& v2,
                                     const TextureView& texture);
    static void FillTexturedTriangle(const PixelTarget& target, const PixelBox& clip, const RasterVertex& v0,
                                     const RasterVertex& v1, const RasterVertex& v2,
                                     const TextureView& texture, const PixelBox& write);
    static uint32_t Pack(int r, int g, int b) {
        return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
               static_cast<uint32_t>(b);
    }
};

}  // namespace engine
