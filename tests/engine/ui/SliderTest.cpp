/*
 * Checks a slider's value, the fill bar it drives and the listeners it calls, with changes coming
 * from code, a finger and a tween. The fixture puts the slider on an 800-unit track, 400 pixels
 * wide on screen, and records each notified value in `seen`. Finger input needs the event system,
 * which the finger test installs for itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

class SliderTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Image* track = ImageAt("hungerBar", nullptr, {0.5f, 0.5f}, {800, 60});
        slider = track->gameObject()->AddComponent<Slider>();
        // Created with no size: the slider sets its extent from the value.
        fill = Element("fill", track->gameObject(), {0, 0}, {0, 0})->GetComponent<RectTransform>();
        slider->fillRect = fill;
        slider->AddListener([this](float v) { seen.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, ValueIsClampedToItsRange) {
    struct Case {
        float min, max, set, expected;
    };
    const Case cases[] = {
        {0, 1, -0.5f, 0}, {0, 1, 1.5f, 1}, {0, 1, 0.3f, 0.3f}, {0, 100, 150, 100}, {0, 100, 42, 42}};
    for (const auto& c : cases) {
        // The range goes in before the value, since SetValue clamps to the limits in force: 150 in
        // 0..100 becomes 100.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
}

TEST_F(SliderTest, FillFollowsTheValueAndListenersHearOnlyChanges) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    // Moves the bar to one half without adding to `seen`; the repeated 0.25 before it adds nothing
    // either.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f}));
    Layout();
    const Rect r = fill->screenRect();
    EXPECT_NEAR(r.size.x, 200, 1e-3f) << "half of the 400-pixel track";
    EXPECT_NEAR(r.Min().x, 70, 1e-3f) << "filled from the left end";
}

TEST_F(SliderTest, InteractableSliderFollowsAFinger) {
    EventSystem::Install(engine);
    slider->interactable = true;
    Input::FeedPress({170, 480});  // a quarter along the track (70..470)
    engine.Step();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    // Far past the right end at 470, so the value stops at 1.
    Input::FeedMove({1000, 480});
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::FeedRelease();
    engine.Step(2);

    slider->interactable = false;
    // The left end would mean 0 if the slider followed, so staying at 1 shows that the touch was
    // ignored.
    Input::FeedPress({70, 480});
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "a display bar does not move under a finger";
}

TEST_F(SliderTest, ValueTweenMovesTheBar) {
    slider->SetValue(1);
    DOValue(*slider, 0, 1.0f).SetEase(Ease::Linear);
    engine.Step(30);
    // Thirty frames are half of the one-second tween; the tolerance is slightly more than one
    // frame's change of 1/60.
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
}

}  // namespace
