/*
 * Stores a built overlay's pieces for the guides; TakeParts needs a non-null hand, and IsShown is
 * false under a hidden parent.
 */
#include "ui/TutorSpotlight.h"

#include "engine/core/GameObject.h"

namespace reefbite {

bool TutorSpotlight::IsShown() const {
    return panel && panel->activeInHierarchy();
}

void TutorSpotlight::TakeParts(const SpotlightParts& s) {
    panel = s.panel;
    mask = s.mask;
    hand = s.hand;
    handClick = s.handClick;
    btnMask = s.btnMask;
    oriScale = s.hand->transform().localScale();
}

}  // namespace reefbite
