#include "engine/platform/OffscreenCanvas.h"

#include <gtest/gtest.h>

#include "engine/art/Canvas.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// A frame with what the game draws: gradient shapes with soft fringes and see-through parts that
// straddle the bands' borders, and a textured one.
// `dx` moves the first shape; `glyph` false leaves the textured one out.
DrawList BusyFrame(TextureId tex, float dx = 0, bool glyph = true) {
    DrawList list;
    for (int i = 0; i < 12; ++i) {
        Mesh m;
        art::Canvas c(m, 3.0f);
        const float x = 40.0f + 37.0f * static_cast<float>(i % 6) + (i == 0 ? dx : 0.0f),
                    y = 30.0f + 85.0f * static_cast<float>(i / 2);
        c.Fill(art::Paths::Ellipse({x, y}, {60, 45}, 28),
               art::Paint::Linear({x, y - 45}, Color::Hex(0xff9a3c, 0.4f + 0.05f * static_cast<float>(i)),
                                  {x, y + 45}, Color::Hex(0x2b6cff)),
               {.outline = Color::Hex(0x1a1030), .outlineWidth = 4});
        list.Add(0, i, m, true);
    }
    Mesh square;
    art::Canvas(square, 0).Fill(art::Paths::RoundedRect({{150, 240}, {280, 300}}, 30),
                                art::Paint::Solid(Color::Hex(0x44ff88, 0.6f)));
    list.Add(1, 0, square, true);
    if (glyph) {
        Mesh quad;
        quad.vertices = {{{20, 300}, Color::White(), {0, 0}},
                         {{260, 300}, Color::White(), {1, 0}},
                         {{260, 420}, Color::White(), {1, 1}},
                         {{20, 420}, Color::White(), {0, 1}}};
        quad.indices = {0, 1, 2, 0, 2, 3};
        list.Add(2, 0, quad, Affine2{}, Color::Hex(0xffe066), true, tex);
    }
    list.Sort();
    return list;
}

TEST(OffscreenCanvas, ThePictureIsTheSameWhateverTheNumberOfBands) {
    const TextureId tex = TextureStore::Create(4, 4);
    uint32_t texels[16];
    // Texels 0, 3, 6 and so on are about a quarter opaque and the rest solid, all of them white,
    // so the tint alone gives the glyph its colour.
    for (int i = 0; i < 16; ++i) texels[i] = (i % 3 ? 0xFF000000u : 0x40000000u) | 0x00FFFFFFu;
    TextureStore::Update(tex, 0, 0, 4, 4, texels);
    const DrawList list = BusyFrame(tex);
    FrameView view;
    view.width = 300;
    view.height = 487;  // not a multiple of the bands
    view.background = Color::Hex(0x0b3d66);
    FramePixels one, several;
    std::string error;
    OffscreenCanvas single(1), banded(4);
    ASSERT_TRUE(single.Draw(list, view, error)) << error;
    ASSERT_TRUE(banded.Draw(list, view, error)) << error;
    ASSERT_TRUE(single.ReadPixels(one, error)) << error;
    ASSERT_TRUE(banded.ReadPixels(several, error)) << error;
    // The loop below indexes both pictures with one counter, so unequal sizes have to end the test
    // here.
    ASSERT_EQ(one.pixels.size(), several.pixels.size());
    size_t differing = 0;
    // The comparison adds 0 or 1, which gives one total to report instead of a failure for each of
    // 146100 pixels.
    for (size_t i = 0; i < one.pixels.size(); ++i) differing += one.pixels[i] != several.pixels[i];
    EXPECT_EQ(differing, 0u);
    // And the frame drew something everywhere it should: no band left at the background.
    for (int y : {10, 130, 250, 370, 480}) {
        bool drawn = false;
        // The last pixel, column 299 of row 486, stands for the background, so no shape in
        // BusyFrame may reach that corner. The five sampled rows put at least one in each quarter
        // of the height.
        const uint32_t background = several.pixels.back();
        for (int x = 0; x < view.width && !drawn; ++x)
            drawn = several.pixels[static_cast<size_t>(y * view.width + x)] != background;
        EXPECT_TRUE(drawn) << "row " << y;
    }
    TextureStore::Destroy(tex);
}

// Skeletons hand their meshes over by reference with a transform and tint; drawn, they must look
// exactly as if the list had placed and tinted a copy.
TEST(OffscreenCanvas, ASharedMeshDrawsAsItsPlacedAndTintedCopy) {
    auto owner = std::make_shared<Mesh>();
    art::Canvas(*owner, 0.05f)
        .Fill(art::Paths::Ellipse({0.3f, 0}, {1, 0.6f}, 24),
              art::Paint::Linear({0, 0.6f}, Color::Hex(0xffd27a), {0, -0.6f}, Color::Hex(0xe3742b, 0.7f)),
              {.outline = Color::Hex(0x2a1020), .outlineWidth = 0.08f});
    const Affine2 place = Affine2::TRS({1.2f, -0.5f}, 30, {-1.3f, 0.9f});  // turned, mirrored, squashed
    const Color tint{0.9f, 0.6f, 1.0f, 0.8f};
    FrameView view;
    view.width = 200;
    view.height = 160;
    // Fifty pixels a unit with y turned downwards and the world origin at the middle of the 200 x
    // 160 picture: the mesh's place (1.2, -0.5) lands at pixel (160, 105).
    view.worldToPixel = Affine2{50, 0, 0, -50, 100, 80};
    view.background = Color::Hex(0x0b3d66);
    DrawList copied, shared;
    copied.Add(1, 0, *owner, place, tint);
    shared.AddShared(1, 0, *owner, place, tint, owner);
    ASSERT_TRUE(shared.vertices().empty()) << "nothing copied";
    FramePixels a, b;
    std::string error;
    OffscreenCanvas canvas(1);
    // The first picture is read into a before the same canvas draws again; && keeps ReadPixels
    // from running after a failed Draw.
    ASSERT_TRUE(canvas.Draw(copied, view, error) && canvas.ReadPixels(a, error)) << error;
    ASSERT_TRUE(canvas.Draw(shared, view, error) && canvas.ReadPixels(b, error)) << error;
    size_t differing = 0, drawn = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        differing += a.pixels[i] != b.pixels[i];
        // Pixel 0 serves as the background here, so the mesh must stay clear of that corner.
        drawn += a.pixels[i] != a.pixels[0];
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(drawn, 2000u);
}

// Frame after frame the canvas draws again only the tiles whose items changed; every frame must be
// the picture a whole drawing gives, with one band or several, through moves, a texture rewritten,
// an item gone, a new background and a new size.
TEST(OffscreenCanvas, DrawingOnlyWhatChangedGivesTheWholeDrawingsPicture) {
    const TextureId tex = TextureStore::Create(4, 4);
    uint32_t texels[16];
    for (int i = 0; i < 16; ++i) texels[i] = (i % 3 ? 0xFF000000u : 0x40000000u) | 0x00FFFFFFu;
    TextureStore::Update(tex, 0, 0, 4, 4, texels);
    struct Step {
        const char* what;
        float dx;             // the first shape moves by this
        bool rewriteTexture;  // the glyph's texels change, not its id
        bool dropLast;        // the glyph is gone
        uint32_t background;
        int width, height;
        long mostChanged;  // pixels drawn again at most (-1: any)
        bool whole;        // all of it is drawn again
    };
    const Step steps[] = {
        {"first frame", 0, false, false, 0x0b3d66, 300, 487, -1, true},
        {"nothing changed", 0, false, false, 0x0b3d66, 300, 487, 0, false},
        {"one shape moved a pixel", 1, false, false, 0x0b3d66, 300, 487, 300 * 487 / 3, false},
        {"it moved under another", 23.5f, false, false, 0x0b3d66, 300, 487, 300 * 487 / 3, false},
        {"the glyph's texture rewritten", 23.5f, true, false, 0x0b3d66, 300, 487, 300 * 487 / 2, false},
        {"the glyph gone", 23.5f, false, true, 0x0b3d66, 300, 487, 300 * 487 / 2, false},
        {"another background", 23.5f, false, true, 0x205020, 300, 487, -1, true},
        {"another size", 23.5f, false, true, 0x205020, 320, 470, -1, true},
    };
    OffscreenCanvas everything(1, OffscreenCanvas::Redraw::Everything), one(1), four(4);
    std::string error;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.rewriteTexture) {
            for (uint32_t& t : texels) t ^= 0x00FF0000u;
            TextureStore::Update(tex, 0, 0, 4, 4, texels);
        }
        const DrawList frame = BusyFrame(tex, step.dx, !step.dropLast);
        FrameView view;
        view.width = step.width;
        view.height = step.height;
        view.background = Color::Hex(step.background);
        FramePixels whole, drawnOnce, drawnInBands;
        ASSERT_TRUE(everything.Draw(frame, view, error) && everything.ReadPixels(whole, error)) << error;
        ASSERT_TRUE(one.Draw(frame, view, error) && one.ReadPixels(drawnOnce, error)) << error;
        ASSERT_TRUE(four.Draw(frame, view, error) && four.ReadPixels(drawnInBands, error)) << error;
        size_t differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i)
            differing +=
                (whole.pixels[i] != drawnOnce.pixels[i]) + (whole.pixels[i] != drawnInBands.pixels[i]);
        EXPECT_EQ(differing, 0u);
        long changed = 0;
        for (const PixelBox& r : one.changed()) changed += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
        if (step.mostChanged >= 0) {
            EXPECT_LE(changed, step.mostChanged) << "a small change draws a small part again";
        }
        if (step.whole) {
            EXPECT_EQ(changed, static_cast<long>(step.width) * step.height);
        }
    }
    TextureStore::Destroy(tex);
}

}  // namespace
