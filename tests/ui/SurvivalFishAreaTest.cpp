// Survival's fish, steered by the stick against each edge of the screen, stays where it is seen
// whole: never under the HUD along the top (the level label, the size-step bar, the buttons), the
// banner along the bottom or the phone's notch and gesture bar.
#include <gtest/gtest.h>

#include "GuideChecks.h"
#include "HudGame.h"
#include "engine/core/DrawnShape.h"
#include "engine/input/Input.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

/// The banner's height on the HUD's 1080-wide layout, as the house ad reports it.
constexpr float BANNER_UNITS = 150;

/// The drawn fish's box on screen.
Rect DrawnOnScreen(const PlayerController& fish) {
    const engine::DrawnShape* shape = fish.body->GetComponentInChildren<engine::DrawnShape>();
    const auto* drawing = dynamic_cast<const engine::Component*>(shape);
    Rect box;
    if (!drawing || !shape->DrawnBounds(box)) return {};
    const engine::Camera* cam = engine::Camera::main();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec2 c :
         {box.Min(), box.Max(), Vec2{box.Min().x, box.Max().y}, Vec2{box.Max().x, box.Min().y}}) {
        const Vec2 w = drawing->transform().localToWorld().Apply(c);
        const Vec2 p = cam->WorldToScreenPoint({w.x, w.y, 0}).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{(lo + hi) * 0.5f, hi - lo};
}

class SurvivalFishArea : public ::testing::TestWithParam<Phone> {
protected:
    void SetUp() override {
        engine::Screen::Current().width = GetParam().width;
        engine::Screen::Current().height = GetParam().height;
    }
    void TearDown() override { engine::Screen::Current() = engine::Screen{}; }
};

TEST_P(SurvivalFishArea, TheStickNeverTakesTheFishUnderTheHudTheBannerOrThePhonesEdges) {
    CommandLine o = Options("", 0);
    o.mode = "survival";
    o.safeTop = GetParam().safe.top;
    o.safeBottom = GetParam().safe.bottom;
    HudGame game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    auto* canvas = game.ui().Ui("Canvas")->GetComponent<ui::Canvas>();
    const Vec2 size{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    engine::Screen::Current().overlayInsets.bottom =
        BANNER_UNITS *
        ui::Canvas::ScaleFactorFor(canvas->referenceResolution, size,
                                   ui::Canvas::MatchForRect(size, canvas->referenceResolution));
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay() && game.gm().player; }, 6));
    game.StepSeconds(1);
    PlayerController& fish = *game.gm().player;
    // Up, down, then into two corners, the stick held long enough to cross the screen.
    const Vec2 ways[] = {{0, 1}, {0, -1}, {-1, 1}, {1, -1}};
    for (const Vec2 way : ways) {
        SCOPED_TRACE("stick " + std::to_string(way.x) + ", " + std::to_string(way.y));
        const Vec2 from = DrawnOnScreen(fish).center;
        engine::Input::SetJoystick(way.Normalized());
        game.StepSeconds(3);
        ASSERT_TRUE(game.gm().isPlay() && fish.gameObject()->activeInHierarchy())
            << "the fish is still playing";
        const Rect drawn = DrawnOnScreen(fish);
        const Rect free = PlayDisplay::current->FreeScreen();
        EXPECT_GE(drawn.Min().y, free.Min().y - 1) << "the fish's bottom under the banner or the bar";
        EXPECT_LE(drawn.Max().y, free.Max().y + 1) << "the fish's top under the HUD";
        EXPECT_GE(drawn.Min().x, free.Min().x - 1);
        EXPECT_LE(drawn.Max().x, free.Max().x + 1);
        // It went as far as it may: the stick works and pushed it to the edge of its area.
        if (way.x == 0) {
            EXPECT_GT(std::fabs(drawn.center.y - from.y), 0.1f * size.y) << "the fish went that way";
        }
    }
    engine::Input::SetJoystick({});
}

INSTANTIATE_TEST_SUITE_P(Phones, SurvivalFishArea, ::testing::Values(PHONES[0], PHONES[2]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
