#include "engine/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A stick filling the 540x960 screen (1080x1920 canvas units, two per pixel) with a 150-unit
// reach, and a button at the top left that keeps its own touches.
class Stick : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        EventSystem::Install(engine);
        GameObject* area = engine.scene().CreateObject("joystick", root);
        auto* rt = area->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        stick = area->AddComponent<FloatingJoystick>();
        stick->ring = Element("ring", area, {0.5f, 0.5f}, {360, 360});
        stick->knob = Element("knob", stick->ring, {0.5f, 0.5f}, {150, 150});
        stick->ring->SetActive(false);
        ImageAt("btnHome", nullptr, {0, 1}, {200, 200}, {100, -100})->gameObject()->AddComponent<Button>();
        engine.Step();
    }
    Vec2 RingAt() const { return stick->ring->GetComponent<RectTransform>()->anchoredPosition(); }
    FloatingJoystick* stick = nullptr;
};

TEST_F(Stick, AppearsWhereTheFingerGoesDownAndSteersTowardsTheKnob) {
    Input::FeedPress({400, 200});  // pixels: canvas (800, 400) from the bottom left
    engine.Step();
    ASSERT_TRUE(stick->ring->activeSelf());
    EXPECT_NEAR(RingAt().x, 800 - 540, 0.5f);
    EXPECT_NEAR(RingAt().y, 400 - 960, 0.5f);
    EXPECT_EQ(Input::joystick(), (Vec2{}));

    const struct {
        Vec2 finger;  // pixels
        Vec2 direction;
    } moves[] = {
        {{400 + 75, 200}, {1, 0}},         // to the ring's edge: full right
        {{400, 200 + 300}, {0, 1}},        // far past the edge: the knob stops there, full up
        {{400 + 25, 200}, {1.0f / 3, 0}},  // a third of the way
        {{400 + 4, 200}, {0, 0}},          // inside the dead zone: nowhere
    };
    for (const auto& m : moves) {
        Input::FeedMove(m.finger);
        engine.Step();
        EXPECT_NEAR(Input::joystick().x, m.direction.x, 1e-3f) << m.finger.x << "," << m.finger.y;
        EXPECT_NEAR(Input::joystick().y, m.direction.y, 1e-3f) << m.finger.x << "," << m.finger.y;
        EXPECT_LE(stick->knob->GetComponent<RectTransform>()->anchoredPosition().Length(),
                  stick->radius + 1e-3f);
    }
    Input::FeedRelease();
    engine.Step(2);
    EXPECT_FALSE(stick->ring->activeSelf());
    EXPECT_EQ(Input::joystick(), (Vec2{})) << "let go, the fish stops";
}

TEST_F(Stick, AFingerOnAButtonOrASwitchedOffStickSteersNothing) {
    Input::FeedPress({50, 910});  // on the button
    engine.Step();
    Input::FeedMove({200, 910});
    engine.Step();
    EXPECT_FALSE(stick->ring->activeSelf());
    EXPECT_EQ(Input::joystick(), (Vec2{}));
    Input::FeedRelease();
    engine.Step(2);

    // Held when switched off (a dialog opens): the stick lets go.
    Input::FeedPress({300, 300});
    engine.Step();
    Input::FeedMove({400, 300});
    engine.Step();
    EXPECT_GT(Input::joystick().x, 0.9f);
    stick->SetEnabled(false);
    EXPECT_EQ(Input::joystick(), (Vec2{}));
    EXPECT_FALSE(stick->ring->activeSelf());
    // A pad's direction is not its to clear.
    Input::SetJoystick({0, 1});
    stick->SetEnabled(true);
    Input::FeedRelease();
    engine.Step(2);
    EXPECT_EQ(Input::joystick(), (Vec2{0, 1}));
}

}  // namespace
