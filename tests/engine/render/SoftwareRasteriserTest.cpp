/*
 * Fills triangles into small in-memory pictures and checks the result pixel by pixel. Canvas holds
 * the pixels, black at first, and lends them to SoftwareRasteriser as a target; Quad draws two
 * triangles that share a diagonal. Half-opaque fills make double coverage visible, since a pixel
 * blended twice comes out brighter than one blended once. The last test does the same with a
 * texture in place of a plain colour.
 */
#include "engine/render/SoftwareRasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Pixels are stored row by row with no padding, as 0xAARRGGBB. The target points into px without
// owning it, so the Canvas must outlive its use. The accessors check no bounds; callers stay
// within w and h.
struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), kBlack) {}
    PixelTarget target() { return {px.data(), w, h, w}; }
    PixelBox all() const { return {0, 0, w, h}; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    int red(int x, int y) const { return static_cast<int>((at(x, y) >> 16) & 255); }
    int count(uint32_t v) const {
        int n = 0;
        for (uint32_t p : px) n += p == v;
        return n;
    }
};

// Colour and alpha run from 0 to 255, not from 0 to 1.
RasterVertex V(float x, float y, float r, float g, float b, float a) {
    return {{x, y}, r, g, b, a};
}

// A quad as two triangles, both wound either way, drawn over black.
void Quad(Canvas& c, const PixelBox& clip, float x0, float y0, float x1, float y1, float alpha,
          float leftRed = 255, float rightRed = 255) {
    // Corners go round the quad from (x0, y0): a, b, d, e. Both triangles contain the diagonal
    // from a to d, and red changes from left to right only.
    const RasterVertex a = V(x0, y0, leftRed, 0, 0, alpha), b = V(x1, y0, rightRed, 0, 0, alpha),
                       d = V(x1, y1, rightRed, 0, 0, alpha), e = V(x0, y1, leftRed, 0, 0, alpha);
    SoftwareRasteriser::FillTriangle(c.target(), clip, a, b, d);
    SoftwareRasteriser::FillTriangle(c.target(), clip, a, e, d);  // opposite winding
}

TEST(SoftwareRasteriser, AQuadCoversExactlyItsPixelsEachOnceAlongTheSharedDiagonal) {
    for (float alpha : {255.0f, 128.0f}) {
        Canvas c(32, 32);
        Quad(c, c.all(), 10, 10, 20, 20, alpha);
        // With alpha 128 the expected value is read from inside the quad, so the count proves that
        // all 100 pixels are alike. The check on red then proves one blend: 128, where two would
        // give about 192.
        const uint32_t expected = alpha == 255 ? 0xFFFF0000u : c.at(15, 12);
        EXPECT_EQ(c.count(expected), 100) << "alpha " << alpha << ": a pixel blended twice or missed";
        EXPECT_EQ(c.count(kBlack), 32 * 32 - 100);
        if (alpha < 255) {
            EXPECT_NEAR(c.red(15, 12), 128, 1);
        }
    }
}

TEST(SoftwareRasteriser, NeighbouringQuadsLeaveNoGapAndNoOverlap) {
    Canvas c(40, 10);
    // Column 20 has its centre at 20.5, left of the common edge at 20.7, so it belongs to the
    // first quad alone. A gap there would stay black and an overlap would be brighter.
    Quad(c, c.all(), 0.3f, 0, 20.7f, 10, 128);
    Quad(c, c.all(), 20.7f, 0, 39.6f, 10, 128);
    const uint32_t once = c.at(10, 5);
    for (int x = 1; x < 39; ++x) EXPECT_EQ(c.at(x, 5), once) << "column " << x;
}

TEST(SoftwareRasteriser, ColoursBlendSmoothlyBetweenTheVertices) {
    Canvas c(101, 4);
    Quad(c, c.all(), 0, 0, 101, 4, 255, 0, 255);
    // Starts below 0 so that a first column of pure black passes.
    int last = -1;
    for (int x = 0; x < 101; ++x) {
        const int r = c.red(x, 2);
        EXPECT_GE(r, last) << "column " << x;
        // Colour is taken at the pixel's centre: column 50 lies at 50.5 / 101, exactly half, which
        // gives 127.5.
        EXPECT_NEAR(r, (static_cast<float>(x) + 0.5f) / 101.0f * 255.0f, 1.5f) << "column " << x;
        last = r;
    }
}

TEST(SoftwareRasteriser, DrawsOnlyInsideTheClipAndIgnoresDegenerateTriangles) {
    Canvas c(32, 32);
    // The clip's right and bottom limits are exclusive: 12 to 16 lets columns 12 to 15 through,
    // four columns of 32 pixels.
    Quad(c, {12, 0, 16, 32}, 0, 0, 32, 32, 255);
    EXPECT_EQ(c.count(0xFFFF0000u), 4 * 32);
    EXPECT_EQ(c.red(11, 5), 0);
    EXPECT_EQ(c.red(16, 5), 0);

    Canvas d(16, 16);
    const RasterVertex a = V(1, 1, 255, 0, 0, 255);
    // Three points on one line enclose no area. The next call has a NaN coordinate, and neither
    // may touch a pixel.
    SoftwareRasteriser::FillTriangle(d.target(), d.all(), a, V(8, 8, 255, 0, 0, 255),
                                     V(15, 15, 255, 0, 0, 255));
    SoftwareRasteriser::FillTriangle(d.target(), d.all(), a, V(NAN, 8, 0, 0, 0, 255), V(15, 2, 0, 0, 0, 255));
    SoftwareRasteriser::FillTriangle(d.target(), d.all(), V(-100, -100, 255, 0, 0, 255),
                                     V(100, -100, 255, 0, 0, 255),
                                     V(0, -50, 255, 0, 0, 255));  // wholly off the target
    EXPECT_EQ(d.count(kBlack), 16 * 16);
}

}  // namespace

// Glyphs: each pixel takes the texel under its centre, tinted by the vertex colour; clear texels
// leave what is behind.
TEST(SoftwareRasteriser, TexturedTrianglesTakeTheTexelUnderEachPixelTintedByTheVertexColour) {
    // 2 x 1 texels, bytes R, G, B, A: opaque white, then clear.
    const uint32_t texels[2] = {0xFFFFFFFFu, 0x00FFFFFFu};
    const TextureView tex{texels, 2, 1};
    Canvas c(20, 10);
    auto vertex = [](float x, float y, float u, float v) {
        return RasterVertex{{x, y}, 255, 128, 0, 255, u, v};
    };
    const RasterVertex a = vertex(0, 0, 0, 0), b = vertex(20, 0, 1, 0), d = vertex(20, 10, 1, 1),
                       e = vertex(0, 10, 0, 1);
    // The same split as in Quad, opposite windings included, so the diagonal is tested with a
    // texture too.
    SoftwareRasteriser::FillTexturedTriangle(c.target(), c.all(), a, b, d, tex);
    SoftwareRasteriser::FillTexturedTriangle(c.target(), c.all(), a, e, d, tex);
    EXPECT_EQ(c.at(3, 5), 0xFFFF8000u) << "the white texel takes the vertex colour";
    // Columns 9 and 10 sit on either side of the texel border: centre 9.5 gives u = 0.475, the
    // first texel, and 10.5 gives 0.525, the second.
    EXPECT_EQ(c.at(9, 2), 0xFFFF8000u);
    EXPECT_EQ(c.at(10, 7), kBlack) << "the clear texel leaves the target";
    EXPECT_EQ(c.at(19, 9), kBlack);
    // Half of the 20 x 10 picture, ten columns of ten pixels, takes the white texel.
    EXPECT_EQ(c.count(0xFFFF8000u), 100);
}
