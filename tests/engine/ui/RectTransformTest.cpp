#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct ScaleCase {
    Vec2 screen;
    float match;
    float expected;
};

TEST(CanvasScale, ReferenceSizeScalesByWidthHeightOrBetween) {
    const ScaleCase cases[] = {
        {{540, 960}, 0, 0.5f},      {{1080, 2400}, 0, 1.0f},    {{1080, 2400}, 1, 1.25f},
        {{2400, 1080}, 1, 0.5625f}, {{1920, 1080}, 0, 1.7778f}, {{1080, 1920 * 4}, 0.5f, 2.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1920}, c.screen, c.match), c.expected, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(CanvasScale, ScreensWiderThanTheReferenceMatchHeight) {
    struct Case {
        Vec2 screen, reference;
        float expected;
    };
    const Case cases[] = {
        {{2400, 1080}, {1920, 1080}, 1},  // 2.22 on a landscape reference
        {{1920, 1080}, {1920, 1080}, 0},  // the reference itself
        {{2160, 1080}, {1920, 1080}, 1},  // exactly 2
        {{540, 960}, {1080, 1920}, 0},    // a portrait phone of the reference's shape
        {{1080, 2340}, {1080, 1920}, 0},  // a tall phone grows taller
        {{1080, 2100}, {1080, 1920}, 0},  // taller than 16:9 but under 2: still by width, nothing cut
        {{1536, 2048}, {1080, 1920}, 1},  // a 3:4 tablet: by height, the sides widen
        {{1920, 1080}, {1080, 1920}, 1},  // a landscape window shows the portrait layout whole
        {{0, 0}, {1080, 1920}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Canvas::MatchForRect(c.screen, c.reference), c.expected) << c.screen.x << "x" << c.screen.y;
}

using RectLayout = uitest::UiScene;

TEST_F(RectLayout, CornerAnchoredElementKeepsItsPlaceOnTwoScreens) {
    GameObject* corner = Element("corner", nullptr, {1, 1}, {200, 100}, {-20, -30});
    corner->GetComponent<RectTransform>()->pivot = {1, 1};
    GameObject* full = Element("full", nullptr, {0, 0}, {0, 0});
    full->GetComponent<RectTransform>()->Stretch(20);

    struct Expect {
        int w, h;
        Rect corner, full;
    };
    const Expect screens[] = {
        // 540x960: half scale, canvas 1080x1920.
        {540, 960, Rect{{480, 920}, {100, 50}}, Rect{{270, 480}, {520, 940}}},
        // 1080x2400: scale 1, canvas 1080x2400: the corner follows the top.
        {1080, 2400, Rect{{960, 2320}, {200, 100}}, Rect{{540, 1200}, {1040, 2360}}},
    };
    for (const auto& s : screens) {
        canvas->Layout(s.w, s.h);
        const Rect c = corner->GetComponent<RectTransform>()->screenRect();
        const Rect f = full->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(c.center.x, s.corner.center.x, 1e-3f);
        EXPECT_NEAR(c.center.y, s.corner.center.y, 1e-3f);
        EXPECT_NEAR(c.size.x, s.corner.size.x, 1e-3f);
        EXPECT_NEAR(c.size.y, s.corner.size.y, 1e-3f);
        EXPECT_NEAR(f.center.x, s.full.center.x, 1e-3f);
        EXPECT_NEAR(f.center.y, s.full.center.y, 1e-3f);
        EXPECT_NEAR(f.size.x, s.full.size.x, 1e-3f);
        EXPECT_NEAR(f.size.y, s.full.size.y, 1e-3f);
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheirParentAndFollowItsScaleAboutThePivot) {
    GameObject* panel = Element("panel", nullptr, {0, 0}, {400, 200}, {100, 100});
    panel->GetComponent<RectTransform>()->pivot = {0, 0};  // bottom-left at canvas (100, 100)
    GameObject* bar = Element("bar", panel, {0, 0}, {0, 0});
    auto* barRt = bar->GetComponent<RectTransform>();
    barRt->anchorMin = {0, 0};
    barRt->anchorMax = {1, 0};
    barRt->pivot = {0.5f, 0};
    barRt->sizeDelta = {0, 50};  // full width, 50 high, along the bottom

    Layout();
    Rect r = barRt->screenRect();
    EXPECT_NEAR(r.Min().x, 50, 1e-3f);
    EXPECT_NEAR(r.Max().x, 250, 1e-3f);
    EXPECT_NEAR(r.Min().y, 50, 1e-3f);
    EXPECT_NEAR(r.Max().y, 75, 1e-3f);

    DOScale(panel->transform(), 2.0f, 0.1f);  // grows away from its bottom-left pivot
    engine.Step(10);
    Layout();
    r = barRt->screenRect();
    EXPECT_NEAR(r.Min().x, 50, 1e-3f);
    EXPECT_NEAR(r.Max().x, 450, 1e-3f);
    EXPECT_NEAR(r.Max().y, 100, 1e-3f);
}

TEST_F(RectLayout, LocalMovesAndAnchoredPositionStayInStep) {
    GameObject* g = Element("g", nullptr, {0, 1}, {100, 100}, {60, -60});  // near the top-left
    auto* rt = g->GetComponent<RectTransform>();
    Layout();
    // The local position is measured from the canvas centre (its pivot).
    EXPECT_NEAR(g->transform().localPosition().x, -540 + 60, 1e-3f);
    EXPECT_NEAR(g->transform().localPosition().y, 960 - 60, 1e-3f);

    g->transform().SetLocalPosition({0, 0, 0});  // as a local-move tween would
    Layout();
    EXPECT_NEAR(rt->anchoredPosition().x, 540, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -960, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({270, 480})) << "now at the centre of the screen";

    DOAnchorPos(*rt, {60, -60}, 0.5f);
    engine.Step(40);
    Layout();
    EXPECT_NEAR(g->transform().localPosition().x, -480, 1e-3f);
    EXPECT_NEAR(g->transform().localPosition().y, 900, 1e-3f);
}

TEST_F(RectLayout, RotatedElementHitTestFollowsItsShape) {
    GameObject* g = Element("g", nullptr, {0.5f, 0.5f}, {400, 40});
    g->transform().SetLocalRotation(90);  // a thin bar standing upright at the centre
    Layout();
    auto* rt = g->GetComponent<RectTransform>();
    EXPECT_TRUE(rt->ContainsScreenPoint({270, 480 + 90}));
    EXPECT_FALSE(rt->ContainsScreenPoint({270 + 90, 480}));
}

}  // namespace
