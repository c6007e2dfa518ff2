/*
 * Checks that the draw list built from a scene agrees with the camera: which renderers enter it,
 * where their vertices land and in what colour. The scene tests place squares through the shared
 * fixture, change the camera or a renderer, then call BuildFrame and read the list back, so
 * changes must come before that call. The tint test fills a DrawList directly, without a scene,
 * and the mapping test compares two transforms without drawing anything.
 */
#include "engine/render/RenderPass.h"

#include <gtest/gtest.h>

#include "CaseName.h"
#include "RenderFixture.h"
#include "engine/render/FrameView.h"

using namespace engine;
using namespace rendertest;

namespace {

class RenderPassTest : public RenderScene {};

struct CullCase {
    Vec2 at;
    float cameraRotation;
    bool drawn;
};

// RenderScene already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class RenderPassCulling : public RenderPassTest, public ::testing::WithParamInterface<CullCase> {};

// A square of side 1 reaches half a unit from its centre. At x 3.2 its left edge is 2.7, inside
// the half width 2.8125; at 3.4 it is 2.9, outside. Turned by 90 degrees the view reaches 5 units
// sideways but only 2.8125 up, so x 5 is drawn while y 4.5, whose lower edge is 4, is culled.
TEST_P(RenderPassCulling, OnlyRenderersTouchingTheViewAreDrawn) {
    const CullCase& c = GetParam();
    camera->transform().SetRotation(c.cameraRotation);
    AddSquare("square", c.at, 1, kRed);
    const DrawList& l = BuildFrame();
    EXPECT_EQ(l.items().size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(RenderPass::culledLastFrame(), c.drawn ? 0 : 1);
}

// The view is 5.625 x 10 world units around the origin (half extents 2.8125 x 5).
INSTANTIATE_TEST_SUITE_P(RenderPass, RenderPassCulling,
                         ::testing::Values(CullCase{{0, 0}, 0, true},
                                           CullCase{{3.2f, 0}, 0, true},  // edge overlaps
                                           CullCase{{3.4f, 0}, 0, false}, CullCase{{0, -5.6f}, 0, false},
                                           CullCase{{5, 0}, 90, true},  // turned, the view is wide
                                           CullCase{{0, 4.5f}, 90, false}),
                         [](const auto& info) {
                             const CullCase& c = info.param;
                             return CaseName::Of("at", c.at.x, c.at.y, "turned", c.cameraRotation);
                         });

TEST_F(RenderPassTest, DisabledAndInactiveRenderersAreNotDrawn) {
    SpriteRenderer* off = AddSquare("off", {0, 0}, 1, kRed);
    SpriteRenderer* hidden = AddSquare("hidden", {0, 0}, 1, kRed);
    AddSquare("shown", {0, 0}, 1, kGreen);
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    const DrawList& l = BuildFrame();
    ASSERT_EQ(l.items().size(), 1u);
    // The count alone would pass if the wrong square survived; only the enabled, active one is
    // green.
    EXPECT_EQ(l.vertices()[0].color, Color32(kGreen));
}

// Vertices keep colours as bytes; a tint multiplies them, and one brighter than white can lift them.
TEST(DrawListTint, TintsMultiplyThePackedColoursAndBrighteningOnesLiftThem) {
    struct Case {
        Color vertex, tint;
        Color32 drawn;
    };
    // Channels round to the nearest byte: 0.5 is 127.5 and becomes 128. In the hit flash that 128
    // doubles to 256 and must stop at 255, not wrap to 0.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, Color::White(), {255, 128, 0, 255}},        // untinted: copied as is
        {{1, 1, 1, 1}, {0.5f, 0.25f, 1, 0.5f}, {128, 64, 255, 128}},  // a fade
        {{0.2f, 0.4f, 0.5f, 1}, {2, 2, 2, 1}, {102, 204, 255, 255}},  // a hit flash, clamped at white
        {{1, 1, 1, 0}, {1, 1, 1, 0.5f}, {255, 255, 255, 0}},          // transparent stays transparent
    };
    for (const Case& c : cases) {
        Mesh m;
        m.vertices = {{{0, 0}, c.vertex, {}}, {{1, 0}, c.vertex, {}}, {{0, 1}, c.vertex, {}}};
        m.indices = {0, 1, 2};
        DrawList l;
        l.Add(0, 0, m, Affine2{}, c.tint);
        ASSERT_EQ(l.vertices().size(), 3u);
        const Color32 got = l.vertices()[0].color;
        EXPECT_EQ(got, c.drawn) << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                << int(got.a);
    }
}

TEST_F(RenderPassTest, FlippedSpritesMirrorAboutTheirOrigin) {
    SpriteRenderer* s = AddSquare("s", {1, 0}, 1, kRed);
    // A lopsided triangle replaces the square, which would cover the same area after mirroring.
    Mesh m;
    m.vertices = {{{0, 0}, kRed, {}}, {{1, 0}, kRed, {}}, {{0, 2}, kRed, {}}};
    m.indices = {0, 1, 2};
    s->SetMesh(m);
    s->flipX = true;
    const DrawList& l = BuildFrame();
    ASSERT_EQ(l.vertices().size(), 3u);
    // Mirroring comes before placement: local x 1 becomes -1, and the sprite's position of 1 moves
    // it to 0.
    EXPECT_FLOAT_EQ(l.vertices()[1].pos.x, 0.0f);
    EXPECT_FLOAT_EQ(l.vertices()[2].pos.y, 2.0f);
    s->flipX = false;
    s->flipY = true;
    // Building again replaces the first frame's vertices, so index 2 is the newly flipped corner.
    EXPECT_FLOAT_EQ(BuildFrame().vertices()[2].pos.y, -2.0f);
}

struct ViewCase {
    Vec3 cameraPos;
    float rotation;
    float size;
    Vec2 world;
};

class FrameViewMapping : public RenderPassTest, public ::testing::WithParamInterface<ViewCase> {};

// What is drawn at a pixel must be what a touch at that pixel points at.
TEST_P(FrameViewMapping, DrawingAgreesWithTheCamerasScreenPoints) {
    const ViewCase& c = GetParam();
    camera->transform().SetPosition(c.cameraPos);
    camera->transform().SetRotation(c.rotation);
    camera->orthographicSize = c.size;
    const FrameView v = FrameView::FromCamera(camera, Screen::Current().width, Screen::Current().height);
    const Vec2 drawn = v.worldToPixel.Apply(c.world);
    const Vec3 screen = camera->WorldToScreenPoint({c.world.x, c.world.y, 0});  // y up
    EXPECT_NEAR(drawn.x, screen.x, 1e-2f);
    // Pixels count down from the top, screen points up from the bottom. In the first case, at 96
    // pixels a unit, world y 2 is screen y 480 + 192 = 672 and pixel y 960 - 672 = 288.
    EXPECT_NEAR(drawn.y, static_cast<float>(Screen::Current().height) - screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    RenderPass, FrameViewMapping,
    ::testing::Values(ViewCase{{0, 0, -10}, 0, 5, {1, 2}}, ViewCase{{3, -2, -10}, 0, 8, {-1, 4}},
                      ViewCase{{1, 1, -10}, 30, 5, {2, -3}}, ViewCase{{0, 0, -10}, -90, 3, {1, 1}}),
    [](const auto& info) {
        const ViewCase& c = info.param;
        // GoogleTest needs unique names, and the world point is not part of this one, so two cases
        // must differ in more than that point.
        return CaseName::Of("camera", c.cameraPos.x, c.cameraPos.y, "turned", c.rotation, "size", c.size);
    });

}  // namespace
