/*
 * Renders whole scenes through HeadlessBackend and judges them by the pixels read back. A test
 * places squares or overlays, then RenderAndRead builds a frame, hands it to Render and fetches
 * the picture with ReadPixels. Some tests make those calls apart, to pin down that drawing waits
 * for a read and that later scene changes don't leak in. With the default 540 by 960 frame and the
 * camera at the origin, one world unit is 96 pixels and the origin lands on pixel (270, 480).
 */
#include "engine/platform/HeadlessBackend.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../render/RenderFixture.h"
#include "CaseName.h"
#include "engine/render/TextureStore.h"

using namespace engine;
using namespace rendertest;

namespace {

// Compares red, green and blue but not alpha, in 0..255 steps. Each float channel is scaled and
// rounded, so 0.5 becomes 127.5 + 0.5 = 128, and may be off by `tolerance` either way.
bool Near(FramePixels::Rgba p, Color c, int tolerance = 2) {
    auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
           std::abs(p.b - ch(c.b)) <= tolerance;
}

std::string Describe(FramePixels::Rgba p) {
    return "rgba(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

class HeadlessBackendTest : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        BackendConfig config;
        config.headless = true;
        ASSERT_TRUE(backend.Init(config));
    }

    FramePixels RenderAndRead() {
        backend.Render(BuildFrame());
        FramePixels px;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and can't
        // compile in a function that returns pixels.
        EXPECT_TRUE(backend.ReadPixels(px)) << backend.lastError();
        return px;
    }

    HeadlessBackend backend;
};

struct Placement {
    const char* what;
    Vec2 camera;
    Vec2 square;
    int pixelX, pixelY;  // where the square's centre must land, top-left origin
};

class CameraMapping : public HeadlessBackendTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(CameraMapping, ASquareInTheWorldLandsWhereTheCameraSeesIt) {
    const Placement& c = GetParam();
    camera->transform().SetPosition({c.camera.x, c.camera.y, -10});
    // Half of 48 is 24, so the probes 30 pixels from the centre fall 6 pixels beyond each edge.
    AddSquare("square", c.square, 0.5f, kRed);  // 48 pixels wide
    const FramePixels px = RenderAndRead();
    ASSERT_EQ(px.width, 540);
    ASSERT_EQ(px.height, 960);
    EXPECT_TRUE(Near(px.At(c.pixelX, c.pixelY), kRed)) << Describe(px.At(c.pixelX, c.pixelY));
    // Just outside each edge of the square is background.
    for (auto [dx, dy] : {std::pair{-30, 0}, {30, 0}, {0, -30}, {0, 30}})
        EXPECT_TRUE(Near(px.At(c.pixelX + dx, c.pixelY + dy), kBackground))
            << "offset " << dx << "," << dy << ": " << Describe(px.At(c.pixelX + dx, c.pixelY + dy));
}

// The square at (1, 2) lands 96 right of the centre and 192 above it, at (366, 288). With the
// camera at x = 2, the square at 0 appears 192 to the left, at x = 78. Each description becomes a
// test name, which can't hold spaces.
INSTANTIATE_TEST_SUITE_P(
    HeadlessBackend, CameraMapping,
    ::testing::Values(Placement{"origin in the centre", {0, 0}, {0, 0}, 270, 480},
                      // y up in the world is up on screen: the square sits above the centre
                      Placement{"up and right", {0, 0}, {1, 2}, 270 + 96, 480 - 192},
                      Placement{"camera moved onto the square", {3, -4}, {3, -4}, 270, 480},
                      Placement{"camera moved away", {2, 0}, {0, 0}, 270 - 192, 480}),
    [](const auto& info) { return CaseName::Words(info.param.what); });

TEST_F(HeadlessBackendTest, ScreenItemsArePixelsFromTheTopLeftAndDrawOverTheWorld) {
    // Two units wide about (-2.5, 4.5), so it spans pixels -66 to 126 across and -48 to 144 down.
    AddSquare("world", {-2.5f, 4.5f}, 2.0f, kRed);  // covers the top-left corner of the frame
    const int overlay = RenderPass::AddOverlay([](DrawList& l) {
        l.Add(SortingLayers::UI, 0, Square(20, kGreen), Affine2::TRS({20, 30}, 0, {1, 1}), Color::White(),
              true);
    });
    const FramePixels px = RenderAndRead();
    EXPECT_TRUE(Near(px.At(20, 30), kGreen)) << Describe(px.At(20, 30));
    // The overlay is 20 pixels about (20, 30) and ends at y = 40, so this probe sees the world
    // square again.
    EXPECT_TRUE(Near(px.At(20, 45), kRed)) << Describe(px.At(20, 45));
    // Overlays are registered with RenderPass, not with this fixture's backend, so the test takes
    // its own out again.
    RenderPass::RemoveOverlay(overlay);
}

struct LayerCase {
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstOnTop;
};

class SortingLayerOrder : public HeadlessBackendTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(SortingLayerOrder, LayerThenOrderDecideWhatIsOnTop) {
    const LayerCase& c = GetParam();
    SpriteRenderer* first = AddSquare("first", {0, 0}, 1, kRed);
    SpriteRenderer* second = AddSquare("second", {0, 0}, 1, kGreen);
    first->SetSortingLayer(c.firstLayer);
    first->sortingOrder = c.firstOrder;
    second->SetSortingLayer(c.secondLayer);
    second->sortingOrder = c.secondOrder;
    const FramePixels px = RenderAndRead();
    EXPECT_TRUE(Near(px.At(270, 480), c.firstOnTop ? kRed : kGreen)) << Describe(px.At(270, 480));
}

// Layer outranks order: Player at -5 still covers Default at 5. Order counts within a layer, and a
// full tie goes to the square added later. An unknown layer name gives its square no lead over
// Default.
INSTANTIATE_TEST_SUITE_P(HeadlessBackend, SortingLayerOrder,
                         ::testing::Values(LayerCase{"Player", 0, "Default", 0, true},
                                           LayerCase{"Default", 5, "Player", -5, false},
                                           LayerCase{"Default", 3, "Default", 1, true},
                                           LayerCase{"Default", 0, "Default", 0, false},  // later on top
                                           LayerCase{"no such layer", 0, "Default", 0, false}),
                         [](const auto& info) {
                             const LayerCase& c = info.param;
                             return CaseName::Of(c.firstLayer, c.firstOrder, "over", c.secondLayer,
                                                 c.secondOrder);
                         });

TEST_F(HeadlessBackendTest, AFadedSpriteBlendsWithWhatIsBehind) {
    SpriteRenderer* s = AddSquare("ghost", {0, 0}, 1, kRed);
    // White as the tint leaves the square red, so only the alpha of 0.5 has an effect. Red then
    // gives about 0.5 * 255 = 128, the background keeps half of its blue, and the finished picture
    // stays opaque.
    s->color = Color::White().WithAlpha(0.5f);
    const FramePixels::Rgba p = RenderAndRead().At(270, 480);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
    EXPECT_EQ(p.a, 255);
}

TEST_F(HeadlessBackendTest, NothingIsRasterisedUntilAPictureIsAskedFor) {
    AddSquare("square", {0, 0}, 1, kRed);
    for (int i = 0; i < 30; ++i) backend.Render(BuildFrame());
    EXPECT_EQ(backend.framesRasterised(), 0);
    FramePixels px;
    ASSERT_TRUE(backend.ReadPixels(px));
    // The second read of the same frame must reuse the first one's picture, so the count is 1
    // after thirty renders and two reads.
    ASSERT_TRUE(backend.ReadPixels(px));
    EXPECT_EQ(backend.framesRasterised(), 1);
}

TEST_F(HeadlessBackendTest, APictureShowsTheFrameAsItWasRenderedNotTheSceneNow) {
    SpriteRenderer* s = AddSquare("square", {0, 0}, 1, kRed);
    backend.Render(BuildFrame());
    // Both changes come after Render, so the red square must still be at the centre.
    camera->transform().SetPosition({4, 4, -10});
    s->color = kGreen;
    FramePixels px;
    ASSERT_TRUE(backend.ReadPixels(px));
    EXPECT_TRUE(Near(px.At(270, 480), kRed)) << Describe(px.At(270, 480));
}

TEST_F(HeadlessBackendTest, TexturedItemsUseTheStoreImageAndFollowItsUpdates) {
    const TextureId tex = TextureStore::Create(2, 2);
    // Rewrites all four texels under the same id, so the next picture has to notice new contents,
    // not just a new id.
    auto fill = [tex](uint32_t rgba) {
        const uint32_t px[4] = {rgba, rgba, rgba, rgba};
        TextureStore::Update(tex, 0, 0, 2, 2, px);
    };
    // On little-endian machines the low byte is stored first: 0xFF0000FF lies in memory as FF 00
    // 00 FF, opaque red.
    const uint32_t kOpaqueRed = 0xFF0000FFu, kOpaqueGreen = 0xFF00FF00u;  // bytes R, G, B, A
    fill(kOpaqueRed);
    const int overlay = RenderPass::AddOverlay([tex](DrawList& l) {
        l.Add(SortingLayers::UI, 0, Square(40, Color::White()), Affine2::TRS({100, 100}, 0, {1, 1}),
              Color::White(), true, tex);
    });
    EXPECT_TRUE(Near(RenderAndRead().At(100, 100), kRed));
    fill(kOpaqueGreen);
    EXPECT_TRUE(Near(RenderAndRead().At(100, 100), kGreen));
    // The overlay still names the destroyed id when the next frame is built.
    TextureStore::Destroy(tex);
    EXPECT_TRUE(Near(RenderAndRead().At(100, 100), kBackground)) << "a destroyed image draws nothing";
    RenderPass::RemoveOverlay(overlay);
}

TEST_F(HeadlessBackendTest, ScreenshotIsAPngFileOrAClearError) {
    AddSquare("square", {0, 0}, 1, kRed);
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("reefbite_headless_shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(path);

    EXPECT_FALSE(backend.SaveScreenshot(path)) << "nothing rendered yet";
    EXPECT_NE(backend.lastError().find("no frame"), std::string::npos) << backend.lastError();

    backend.Render(BuildFrame());
    ASSERT_TRUE(backend.SaveScreenshot(path)) << backend.lastError();
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);

    const std::string bad = "/nonexistent-dir/shot.png";
    EXPECT_FALSE(backend.SaveScreenshot(bad));
    EXPECT_NE(backend.lastError().find(bad), std::string::npos) << backend.lastError();
}

}  // namespace
