#pragma once
// What the main home's two spotlight guides share: the overlay's pieces (see SpotlightParts), the
// hand's resting scale and how long the spotlight takes to close in.
#include "engine/core/Component.h"
#include "ui/TutorHand.h"  // SpotlightParts, with the GameObject and Button it names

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

protected:
    /// Takes the pieces of a built overlay, and the hand's scale as built.
    void TakeParts(const SpotlightParts& s);
    SpotlightParts Parts() const { return {panel, mask, hand, handClick, btnMask}; }
};

}  // namespace reefbite
