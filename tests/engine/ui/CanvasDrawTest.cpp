/*
 * Checks what a canvas writes into a draw list and what mesh an Image builds for a given
 * rectangle. The drawing tests set up elements through the fixture, call Canvas::DrawAll for a
 * screen of 540 by 960, and follow each item to its vertices in the list. The mesh tests call
 * BuildMesh directly with a rectangle centred on zero, so no drawing is involved.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

using CanvasDraw = uitest::UiScene;

// Finds the box around an item's vertices, which are a run of vertexCount entries starting at
// firstVertex in the list's shared array. The item must have at least one vertex, as the first one
// seeds both corners.
Rect BoundsOf(const DrawList& list, const DrawItem& item) {
    Vec2 lo = list.vertices()[item.firstVertex].pos, hi = lo;
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const Vec2 p = list.vertices()[item.firstVertex + i].pos;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{(lo + hi) * 0.5f, hi - lo};
}

TEST_F(CanvasDraw, ElementsDrawAsScreenItemsOnTheUiLayerParentsFirst) {
    canvas->sortingOrder = 3;
    // Moving it down by 100, half its height, puts its top edge on the top of the screen. It is
    // drawn at half scale here, so its height of 200 comes out as 100.
    Image* back = ImageAt("back", nullptr, {0.5f, 1}, {400, 200}, {0, -100});  // centred at the top
    ImageAt("front", back->gameObject(), {0.5f, 0.5f}, {100, 100});
    DrawList list;
    Canvas::DrawAll(list, 540, 960);
    ASSERT_EQ(list.items().size(), 2u);
    for (const DrawItem& it : list.items()) {
        EXPECT_TRUE(it.screenSpace);
        EXPECT_EQ(it.layer, SortingLayers::UI + 3);
    }
    EXPECT_LT(list.items()[0].seq, list.items()[1].seq) << "the parent is drawn below its child";
    const Rect r = BoundsOf(list, list.items()[0]);
    EXPECT_NEAR(r.Min().y, 0, 1e-3f) << "draw lists count y from the top of the screen";
    EXPECT_NEAR(r.size.y, 100, 1e-3f);
    EXPECT_NEAR(r.center.x, 270, 1e-3f);
}

TEST_F(CanvasDraw, GroupAlphasMultiplyDownTheTree) {
    GameObject* outer = Element("outer", nullptr, {0.5f, 0.5f}, {500, 500});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Element("inner", outer, {0.5f, 0.5f}, {300, 300});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = inner->AddComponent<Image>();
    img->color = Color{1, 0, 0, 0.8f};
    DrawList list;
    Canvas::DrawAll(list, 540, 960);
    ASSERT_EQ(list.items().size(), 1u);
    const Color c = list.vertices()[list.items()[0].firstVertex].color.ToColor();
    // The product is 0.2. A byte can't hold every alpha exactly, so the margin is one byte step.
    EXPECT_NEAR(c.a, 0.8f * 0.5f * 0.5f, 1.0f / 255);  // the frame keeps colours as bytes
    EXPECT_NEAR(c.r, 1.0f, 1.0f / 255);

    outer->GetComponent<CanvasGroup>()->alpha = 0;
    // Removes the first draw's item, so that it can't be taken for output of the second draw.
    list.Clear();
    Canvas::DrawAll(list, 540, 960);
    EXPECT_TRUE(list.items().empty()) << "a fully faded group draws nothing";
}

TEST_F(CanvasDraw, FadeTweensReachTheirEnd) {
    Image* img = ImageAt("img", nullptr, {0.5f, 0.5f}, {100, 100});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    DOFade(*img, 0.2f, 0.5f);
    DOFade(*group, 0.0f, 0.5f);
    // This tween and the first fade both write the image's alpha. They share the end value 0.2 and
    // the same length, so the result doesn't depend on which writes last.
    DOColor(*img, Color{0, 1, 0, 0.2f}, 0.5f);
    // 40 frames are about 0.67 s, past the 0.5 s of the tweens.
    engine.Step(40);
    EXPECT_NEAR(img->color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(img->color.g, 1.0f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
}

TEST_F(CanvasDraw, HorizontalFillCutsAnyMeshAtTheFilledPart) {
    Image* bar = ImageAt("bar", nullptr, {0.5f, 0.5f}, {400, 100});
    Mesh tri;  // a triangle spanning its box
    // The box of 4 by 1 is stretched over the 400 by 100 rectangle, so x runs from -200 to 200. No
    // corner lies on a cut line, so exact bounds require the triangle's edges to be split there.
    tri.vertices = {{{0, 0}, Color::White(), {}}, {{4, 0}, Color::White(), {}}, {{4, 1}, Color::White(), {}}};
    tri.indices = {0, 1, 2};
    bar->SetMesh(tri);
    bar->fillMethod = FillMethod::Horizontal;
    const Rect rect{{0, 0}, {400, 100}};

    struct Case {
        FillOrigin origin;
        float amount;
        float minX, maxX;
        bool empty;
    };
    const Case cases[] = {
        {FillOrigin::Start, 1.0f, -200, 200, false},
        {FillOrigin::Start, 0.25f, -200, -100, false},
        {FillOrigin::End, 0.25f, 100, 200, false},
        {FillOrigin::Start, 0.0f, 0, 0, true},
    };
    for (const auto& c : cases) {
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        const Mesh m = bar->BuildMesh(rect);
        ASSERT_EQ(m.empty(), c.empty) << c.amount;
        // With no vertices left there are no bounds to compare.
        if (c.empty) continue;
        const Rect b = m.Bounds();
        EXPECT_NEAR(b.Min().x, c.minX, 1e-3f) << c.amount;
        EXPECT_NEAR(b.Max().x, c.maxX, 1e-3f) << c.amount;
    }
}

TEST_F(CanvasDraw, MeshesFitTheRectangleStretchedKeptInAspectOrSliced) {
    Image* img = ImageAt("img", nullptr, {0.5f, 0.5f}, {400, 100});
    Mesh square;
    square.vertices = {{{-1, -1}, Color::White(), {}},
                       {{1, -1}, Color::White(), {}},
                       {{1, 1}, Color::White(), {}},
                       {{-1, 1}, Color::White(), {}},
                       {{-0.8f, 0.8f}, Color::White(), {}}};  // a point near a corner
    square.indices = {0, 1, 2, 0, 2, 3, 0, 2, 4};
    img->SetMesh(square);
    const Rect rect{{0, 0}, {400, 100}};

    Rect b = img->BuildMesh(rect).Bounds();
    EXPECT_NEAR(b.size.x, 400, 1e-3f);
    EXPECT_NEAR(b.size.y, 100, 1e-3f);

    img->preserveAspect = true;
    b = img->BuildMesh(rect).Bounds();
    // The square is limited by the height of 100, so it becomes 100 by 100 and stays centred in
    // the wider rectangle.
    EXPECT_NEAR(b.size.x, 100, 1e-3f);
    EXPECT_NEAR(b.center.x, 0, 1e-3f);

    img->preserveAspect = false;
    img->sliceBorder = 0.5f;
    img->sliceScale = 40;  // corners 20 units wide whatever the size
    const Mesh sliced = img->BuildMesh(rect);
    // Vertex 4 lies 0.2 from two edges of the square, which at scale 40 is 8 units, giving (-192,
    // 42). Plain stretching would give (-160, 40). The index works only as long as slicing keeps
    // the vertex order.
    EXPECT_NEAR(sliced.vertices[4].pos.x, -200 + 0.2f * 40, 1e-3f) << "the corner keeps its size";
    EXPECT_NEAR(sliced.vertices[4].pos.y, 50 - 0.2f * 40, 1e-3f);
}

}  // namespace
