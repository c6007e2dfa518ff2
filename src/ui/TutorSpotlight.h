#pragma once
// What the main home's two spotlight guides share: the overlay's pieces (see SpotlightParts), the
// hand's resting scale, how long the spotlight takes to close in, and the control it shows.
//
// The spotlight stands on its control wherever the layout put it: every frame it reads the control's
// rectangle on screen (after the notch, the gesture bar, the banner and the screen's shape have had
// their say) and puts the opening, the button that takes the tap and the hand's fingertip on it. The
// button covers the control exactly, so a tap on the control is the guide's tap, and nothing else
// lies under the finger.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/TutorHand.h"  // SpotlightParts, with the GameObject and Button it names

namespace engine::ui {
class RectTransform;
}

namespace reefbite {

class TutorSpotlight : public engine::Component {
public:
    engine::GameObject* panel = nullptr;
    engine::GameObject* mask = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* handClick = nullptr;
    engine::Vec3 oriScale{1, 1, 1};
    engine::ui::Button* btnMask = nullptr;
    float timeResize = 1.5f;

    bool IsShown() const;
    /// The control the spotlight shows now (nullptr before a guide starts).
    engine::ui::Button* Target() const;
    void LateUpdate() override;

protected:
    /// Takes the pieces of a built overlay, and the hand's scale as built.
    void TakeParts(const SpotlightParts& s);
    SpotlightParts Parts() const { return {panel, mask, hand, handClick, btnMask}; }
    /// Closes the spotlight in on `target`: the opening shrinks from past the screen onto it over
    /// `seconds` (gliding from where it stood over `moveSeconds`, when above 0), to `fill` times the
    /// size that just rings the control. The control takes its tap from the start.
    void Aim(engine::ui::Button* target, engine::Vec3 fill, float seconds, float moveSeconds);

private:
    /// Puts the opening, its button and the hand on the target, `t` seconds into the close-in.
    void Place(float t);
    engine::Ref<engine::GameObject> target_;
    engine::Vec3 fill_{1, 1, 1};
    engine::Vec2 from_{};
    float seconds_ = 0, moveSeconds_ = 0, aimedFor_ = 0;
};

}  // namespace reefbite
