/*
 * Checks the strip that LineRenderer::BuildMesh makes from points, widths and colours. The tests
 * lean on its layout: point i owns vertices 2i on the left and 2i + 1 on the right of the
 * direction of travel, and each segment adds six indices. Positions and widths are set first, then
 * the mesh is built and compared with corners worked out by hand.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class LineRendererTest : public RenderScene {
protected:
    LineRenderer* AddLine() { return engine.scene().CreateObject("line")->AddComponent<LineRenderer>(); }
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(LineRendererTest, AStraightLineIsAStripOfItsWidth) {
    LineRenderer* line = AddLine();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->SetWidth(0.2f, 0.2f);
    const Mesh& m = line->BuildMesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    ASSERT_EQ(m.indices.size(), 12u);
    // Width 0.2 puts the edges 0.1 to either side of the points.
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(m.vertices[2 * i].pos, {static_cast<float>(i), 0.1f}, "left edge");
        ExpectNear(m.vertices[2 * i + 1].pos, {static_cast<float>(i), -0.1f}, "right edge");
    }
}

TEST_F(LineRendererTest, CornersAreMitredSoTheWidthHoldsOnBothLegs) {
    LineRenderer* line = AddLine();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});  // a left turn of 90 degrees
    line->SetWidth(0.2f, 0.2f);
    const Mesh& m = line->BuildMesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    // The left normals of the two legs are (0, 1) and (-1, 0). The point that is 0.1 from both
    // legs is therefore (1 - 0.1, 0 + 0.1), further from the corner than 0.1 itself.
    ExpectNear(m.vertices[2].pos, {0.9f, 0.1f}, "inner corner");
    ExpectNear(m.vertices[3].pos, {1.1f, -0.1f}, "outer corner");
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEndAlongTheLength) {
    LineRenderer* line = AddLine();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});  // the middle point is a quarter of the way
    line->SetWidth(0.0f, 0.4f);
    line->SetColors(kRed, kGreen);
    const Mesh& m = line->BuildMesh();
    // A quarter of the way from 0 to 0.4 is a width of 0.1, so the edge is at 0.05; by point count
    // it would have been halfway, at 0.1.
    EXPECT_NEAR(m.vertices[2].pos.y, 0.05f, 1e-4f);
    // Vertex colours are stored as bytes, hence the tolerance of one byte step.
    EXPECT_NEAR(m.vertices[2].color.ToColor().r, 0.75f, 1.0f / 255);
    EXPECT_NEAR(m.vertices[2].color.ToColor().g, 0.25f, 1.0f / 255);
    EXPECT_NEAR(m.vertices[5].pos.y, -0.2f, 1e-4f);
    EXPECT_EQ(m.vertices[5].color, kGreen);
}

TEST_F(LineRendererTest, ALoopClosesWithTheSameMitreWhereItStartedAndEnds) {
    LineRenderer* line = AddLine();
    line->loop = true;
    const int n = 24;
    // The count is set first so that each index given to SetPosition exists.
    line->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / n;
        line->SetPosition(i, {2 * std::cos(a), 2 * std::sin(a), 0});
    }
    // Each corner of the 24-sided ring turns by 15 degrees, so its mitre reaches 0.05 / cos(7.5°)
    // = 0.0504 from the circle, well inside the 2e-3 allowed below.
    line->SetWidth(0.1f, 0.1f);
    const Mesh& m = line->BuildMesh();
    // The loop repeats its first point's pair at the end, 50 vertices in all, and the 24th segment
    // runs to that pair.
    ASSERT_EQ(m.vertices.size(), 2u * (n + 1));
    EXPECT_EQ(m.indices.size(), 6u * n);
    ExpectNear(m.vertices.front().pos, m.vertices[2 * n].pos, "closing edge");
    ExpectNear(m.vertices[1].pos, m.vertices[2 * n + 1].pos, "closing edge");
    // Every edge vertex sits half the width off the circle (a ring of even width).
    for (size_t i = 0; i < m.vertices.size(); ++i)
        EXPECT_NEAR(std::fabs(m.vertices[i].pos.Length() - 2.0f), 0.05f, 2e-3f) << "vertex " << i;
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransformAndFewerThanTwoDrawNothing) {
    LineRenderer* line = AddLine();
    line->useWorldSpace = false;
    line->transform().SetPosition({5, 1, 0});
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    // The left edge of the first point is (0, 0.05) locally; the object's position (5, 1) is added
    // to it.
    ExpectNear(line->BuildMesh().vertices[0].pos, {5, 1.05f}, "moved with its object");
    Rect bounds;
    ASSERT_TRUE(line->GetWorldBounds(bounds));
    EXPECT_TRUE(bounds.Contains({5.5f, 1}));

    // One point makes no segment, so the mesh is empty even though a point is left.
    line->SetPositionCount(1);
    EXPECT_TRUE(line->BuildMesh().empty());
}

}  // namespace
