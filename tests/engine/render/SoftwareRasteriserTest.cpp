/*
 * Checks the triangle filler pixel by pixel on small in-memory canvases. Most tests fill a black
 * Canvas through Quad or with single triangles, then count pixels of an exact colour or probe
 * chosen ones, so a gap, a double blend or a stray write shows up as a wrong value. The rules they
 * hold the rasteriser to are that a pixel belongs to a shape by its centre, that triangles sharing
 * an edge never both write a pixel, and that a clip or part limits what is written without
 * changing its colours.
 */
#include "engine/render/SoftwareRasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Target pixels hold alpha in the top byte, then red, green and blue, so this is opaque black and
// 0xFFFF0000 is opaque red.
constexpr uint32_t kBlack = 0xFF000000u;

// A picture that owns its pixels, rows packed one after another from the top. It does no bounds
// checks, so callers must keep x and y inside it.
struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), kBlack) {}
    // Points into px, so the target must not outlive the canvas.
    PixelTarget target() { return {px.data(), w, h, w}; }
    // Boxes are half open: x1 and y1 lie one past the last column and row, so width and height fit
    // as they are.
    PixelBox all() const { return {0, 0, w, h}; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    int red(int x, int y) const { return static_cast<int>((at(x, y) >> 16) & 255); }
    int count(uint32_t v) const {
        int n = 0;
        for (uint32_t p : px) n += p == v;
        return n;
    }
};

RasterVertex V(float x, float y, float r, float g, float b, float a) {
    return {{x, y}, r, g, b, a};
}

// A quad as two triangles, both wound either way, drawn over black.
void Quad(Canvas& c, const PixelBox& clip, float x0, float y0, float x1, float y1, float alpha,
          float leftRed = 255, float rightRed = 255) {
    const RasterVertex a = V(x0, y0, leftRed, 0, 0, alpha), b = V(x1, y0, rightRed, 0, 0, alpha),
                       d = V(x1, y1, rightRed, 0, 0, alpha), e = V(x0, y1, leftRed, 0, 0, alpha);
    // Both triangles have the edge from a to d, the diagonal on which a pixel could be drawn twice
    // or not at all.
    SoftwareRasteriser::FillTriangle(c.target(), clip, a, b, d);
    SoftwareRasteriser::FillTriangle(c.target(), clip, a, e, d);  // opposite winding
}

// The quad spans 10 to 20 both ways, so it holds the centres 10.5 to 19.5: 10 x 10 = 100 pixels.
// At full alpha a pixel drawn twice looks like one drawn once; at 128 a second blend would lift
// red from about 128 to about 192, and the count would drop.
TEST(SoftwareRasteriser, AQuadCoversExactlyItsPixelsEachOnceAlongTheSharedDiagonal) {
    for (float alpha : {255.0f, 128.0f}) {
        Canvas c(32, 32);
        Quad(c, c.all(), 10, 10, 20, 20, alpha);
        // The see-through colour is read from a pixel off the diagonal, which leaves its exact
        // rounding to the rasteriser; the check on red below bounds it.
        const uint32_t expected = alpha == 255 ? 0xFFFF0000u : c.at(15, 12);
        EXPECT_EQ(c.count(expected), 100) << "alpha " << alpha << ": a pixel blended twice or missed";
        EXPECT_EQ(c.count(kBlack), 32 * 32 - 100);
        if (alpha < 255) {
            EXPECT_NEAR(c.red(15, 12), 128, 1);
        }
    }
}

TEST(SoftwareRasteriser, NeighbouringQuadsLeaveNoGapAndNoOverlap) {
    // The shared edge at 20.7 falls inside column 20. Its centre, 20.5, belongs to the left quad,
    // and column 21 starts the right one. A gap would show black there and an overlap a stronger
    // red. Row 5 also crosses both quads' diagonals.
    Canvas c(40, 10);
    Quad(c, c.all(), 0.3f, 0, 20.7f, 10, 128);
    Quad(c, c.all(), 20.7f, 0, 39.6f, 10, 128);
    const uint32_t once = c.at(10, 5);
    for (int x = 1; x < 39; ++x) EXPECT_EQ(c.at(x, 5), once) << "column " << x;
}

TEST(SoftwareRasteriser, ColoursBlendSmoothlyBetweenTheVertices) {
    Canvas c(101, 4);
    Quad(c, c.all(), 0, 0, 101, 4, 255, 0, 255);
    int last = -1;
    for (int x = 0; x < 101; ++x) {
        const int r = c.red(x, 2);
        EXPECT_GE(r, last) << "column " << x;
        // Colour is taken at the pixel's centre: column 50 expects 50.5 / 101 * 255 = 127.5.
        EXPECT_NEAR(r, (static_cast<float>(x) + 0.5f) / 101.0f * 255.0f, 1.5f) << "column " << x;
        last = r;
    }
}

TEST(SoftwareRasteriser, DrawsOnlyInsideTheClipAndIgnoresDegenerateTriangles) {
    Canvas c(32, 32);
    Quad(c, {12, 0, 16, 32}, 0, 0, 32, 32, 255);
    // The clip keeps columns 12 to 15 over the full height; columns 11 and 16 are its neighbours
    // on either side.
    EXPECT_EQ(c.count(0xFFFF0000u), 4 * 32);
    EXPECT_EQ(c.red(11, 5), 0);
    EXPECT_EQ(c.red(16, 5), 0);

    Canvas d(16, 16);
    const RasterVertex a = V(1, 1, 255, 0, 0, 255);
    // Three points on one line enclose no area.
    SoftwareRasteriser::FillTriangle(d.target(), d.all(), a, V(8, 8, 255, 0, 0, 255),
                                     V(15, 15, 255, 0, 0, 255));
    // NaN fails every ordered comparison, so bounds worked out from this corner cannot be relied
    // on; the triangle must write nothing.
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
    // The two texels stretch over 20 pixels. Column 9 has its centre at 9.5, which is 0.95 texels
    // across and so still white; column 10 reaches 1.05 and is clear. The pixels probed below lie
    // on both sides of the diagonal, so both triangles are tested.
    const RasterVertex a = vertex(0, 0, 0, 0), b = vertex(20, 0, 1, 0), d = vertex(20, 10, 1, 1),
                       e = vertex(0, 10, 0, 1);
    SoftwareRasteriser::FillTexturedTriangle(c.target(), c.all(), a, b, d, tex);
    SoftwareRasteriser::FillTexturedTriangle(c.target(), c.all(), a, e, d, tex);
    EXPECT_EQ(c.at(3, 5), 0xFFFF8000u) << "the white texel takes the vertex colour";
    EXPECT_EQ(c.at(9, 2), 0xFFFF8000u);
    EXPECT_EQ(c.at(10, 7), kBlack) << "the clear texel leaves the target";
    EXPECT_EQ(c.at(19, 9), kBlack);
    EXPECT_EQ(c.count(0xFFFF8000u), 100);

    // The next glyph in another tint takes that tint, half see-through over the first.
    auto blue = [](float x, float y, float u, float v) { return RasterVertex{{x, y}, 0, 0, 255, 128, u, v}; };
    // Only the upper triangle is drawn this time; it holds pixel (9, 2).
    SoftwareRasteriser::FillTexturedTriangle(c.target(), c.all(), blue(0, 0, 0, 0), blue(20, 0, 1, 0),
                                             blue(20, 10, 1, 1), tex);
    // The blend is pinned to the bit: red 126, green 63, blue 128. Exact arithmetic gives red 127,
    // so a change to the rounding shows up here.
    EXPECT_EQ(c.at(9, 2), 0xFF7E3F80u) << "half of each";
    EXPECT_EQ(c.at(10, 7), kBlack);
}

// A part of the picture drawn again (the canvas redraws changed tiles) must get exactly the pixels
// the whole triangle gave it, and nothing outside the part: gradients step along the whole span,
// whatever part of it is written.
TEST(SoftwareRasteriser, WritingAPartGivesThePixelsOfTheWholeFillThereAndNothingElse) {
    const uint32_t texels[4] = {0xFF2080FFu, 0x80FFFFFFu, 0xFF00FF00u, 0x00000000u};
    const TextureView tex{texels, 2, 2};
    struct Case {
        const char* what;
        RasterVertex a, b, c;
        bool textured;
    };
    // Red and blue run against each other while green stays at 90, so a colour step that goes
    // wrong shows in two channels.
    auto tv = [](float x, float y, float r, float a, float u, float v) {
        return RasterVertex{{x, y}, r, 90, 255 - r, a, u, v};
    };
    // The cases differ in what varies across the triangle: colour, alpha, both or neither, with or
    // without a texture. In the second, the two top corners share a height and a colour, so the
    // colour changes only from row to row.
    const Case cases[] = {
        {"opaque gradient", V(2.3f, 1.1f, 0, 40, 200, 255), V(61.7f, 9.4f, 255, 200, 0, 255),
         V(20.2f, 47.9f, 90, 0, 255, 255), false},
        {"opaque gradient from top to bottom", V(2.6f, 1.3f, 20, 40, 200, 255),
         V(62.1f, 1.3f, 20, 40, 200, 255), V(20.2f, 47.4f, 250, 90, 10, 255), false},
        {"see-through gradient", V(60.5f, 0.2f, 10, 40, 200, 40), V(3.1f, 30.4f, 255, 200, 0, 250),
         V(44.2f, 47.9f, 90, 0, 255, 128), false},
        {"one see-through colour", V(5, 5, 200, 40, 20, 100), V(58, 12, 200, 40, 20, 100),
         V(30, 44, 200, 40, 20, 100), false},
        {"one colour fading out", V(4, 3, 30, 200, 90, 255), V(62, 20, 30, 200, 90, 0),
         V(17, 46, 30, 200, 90, 140), false},
        {"textured", tv(1, 2, 255, 255, 0, 0), tv(63, 4, 100, 200, 1, 0), tv(20, 47, 30, 255, 0.5f, 1), true},
        {"textured in one tint", tv(1, 2, 180, 200, 0, 0), tv(63, 4, 180, 200, 1, 0),
         tv(20, 47, 180, 200, 0.5f, 1), true},
    };
    // The whole picture, a strip of columns, a band of rows, an inner box and a box against the
    // right edge, so parts start both at and away from the triangle's own edges.
    const PixelBox parts[] = {
        {0, 0, 64, 48}, {13, 0, 29, 48}, {0, 17, 64, 31}, {21, 9, 40, 26}, {44, 6, 64, 20}};
    for (const Case& c : cases)
        for (const PixelBox& part : parts) {
            SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(part.x0) + "," +
                         std::to_string(part.y0) + "-" + std::to_string(part.x1) + "," +
                         std::to_string(part.y1));
            // Fresh canvases for each pair, because see-through fills would otherwise build up on
            // the previous result.
            Canvas whole(64, 48), drawn(64, 48);
            if (c.textured) {
                SoftwareRasteriser::FillTexturedTriangle(whole.target(), whole.all(), c.a, c.b, c.c, tex);
                SoftwareRasteriser::FillTexturedTriangle(drawn.target(), drawn.all(), c.a, c.b, c.c, tex,
                                                         part);
            } else {
                SoftwareRasteriser::FillTriangle(whole.target(), whole.all(), c.a, c.b, c.c);
                SoftwareRasteriser::FillTriangle(drawn.target(), drawn.all(), c.a, c.b, c.c, part);
            }
            int wrong = 0, inside = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const bool in = x >= part.x0 && x < part.x1 && y >= part.y0 && y < part.y1;
                    // Compared without tolerance: one step of rounding difference would leave a
                    // visible seam where a redrawn part meets the old picture.
                    wrong += drawn.at(x, y) != (in ? whole.at(x, y) : kBlack);
                    inside += in && whole.at(x, y) != kBlack;
                }
            EXPECT_EQ(wrong, 0);
            // Without this, a part that missed the triangle would pass by comparing black with
            // black.
            EXPECT_GT(inside, 0) << "the part holds some of the triangle";
        }
}
