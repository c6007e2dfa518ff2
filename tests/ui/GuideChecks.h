#pragma once
// What the guide tests share: the phone shapes they run on, and the look a player's eye gives a home
// spotlight before the finger goes down: is the opening on the control it names, does the tap button
// cover that control and no more, does the hand's fingertip touch it.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/TutorHand.h"
#include "ui/TutorSpotlight.h"

namespace reefbite::testing {

struct Phone {
    const char* name;
    int width, height;
    engine::ScreenInsets safe;
};
/// The reference phone, a tall one, and a taller one with a notch and a gesture bar.
inline const Phone PHONES[] = {
    {"Reference", 540, 960, {}},
    {"Tall", 1080, 1920, {}},
    {"NotchAndGestureBar", 1080, 2400, {132, 63, 0, 0}},
};

/// Where the fingertip of a tutorial hand is on screen (pixels, origin bottom left).
inline engine::Vec2 Fingertip(const engine::GameObject& hand) {
    return hand.GetComponent<engine::ui::RectTransform>()->localToScreen().Apply(TutorHand::FINGERTIP);
}

/// Checks that `guide` shows `control` (the opening's middle and the tap button on it, the fingertip
/// inside it) on this frame's layout, and gives the middle of the opening: where a player taps.
inline engine::Vec2 ExpectSpotlightOn(const TutorSpotlight& guide, engine::ui::Button* control,
                                      const std::string& what) {
    namespace ui = engine::ui;
    SCOPED_TRACE(what);
    EXPECT_NE(control, nullptr);
    EXPECT_EQ(guide.Target(), control);
    if (!control) return {};
    if (ui::Canvas* canvas = guide.panel->GetComponent<ui::RectTransform>()->canvas())
        canvas->Layout(engine::Screen::Current().width, engine::Screen::Current().height);
    EXPECT_TRUE(guide.hand->activeInHierarchy()) << "the hand shows once the spotlight has closed in";
    const engine::Rect button = control->GetComponent<ui::RectTransform>()->screenRect();
    const engine::Vec2 tip = Fingertip(*guide.hand);
    EXPECT_TRUE(button.Contains(tip))
        << "fingertip at " << tip.x << ", " << tip.y << "; " << what << " spans x " << button.Min().x << ".."
        << button.Max().x << ", y " << button.Min().y << ".." << button.Max().y;
    const engine::Vec2 hole = guide.mask->GetComponent<ui::RectTransform>()->localToScreen().Apply({0, 0});
    EXPECT_LT((hole - button.center).Length(), 2.0f) << "the opening's middle is the control's";
    const engine::Rect takes = guide.btnMask->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_LT((takes.center - button.center).Length(), 2.0f);
    EXPECT_LT((takes.size - button.size).Length(), 2.0f) << "the tap area is the control, no more";
    return hole;
}

}  // namespace reefbite::testing
