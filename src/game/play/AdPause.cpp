#include "game/play/AdPause.h"

#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "game/play/GameManager.h"
#include "services/ads/FullScreenAds.h"

namespace reefbite {

void AdPause::Awake() {
    instance = this;
    FullScreenAds::SetListener([this](bool showing) { Hold(showing); });
}

void AdPause::OnDestroy() {
    FullScreenAds::SetListener(nullptr);
    if (held_) Hold(false);
    if (instance == this) instance = nullptr;
}

void AdPause::Hold(bool showing) {
    if (showing == held_) return;
    held_ = showing;
    if (GameManager* gm = GameManager::instance) gm->HoldTime(showing);
    // The ad carries its own sound: the game's music and effects wait under it, where they were.
    engine::Mixer::Get().SetHeld(showing);
    // At the start: the finger that was on the game stops steering and pressing. At the end: a finger
    // still down is one that was held through the ad.
    engine::Input::IgnoreHeldTouch();
}

}  // namespace reefbite
