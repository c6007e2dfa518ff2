/*
 * Plays a sound when a button is clicked: Awake finds the button and picks a default clip, then
 * Start subscribes PlaySound to it; without a button nothing is hooked up.
 */
#include "audio/PlaySoundOnClick.h"

#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace reefbite {

void PlaySoundOnClick::Awake() {
    button = GetComponent<engine::ui::Button>();
    if (!sound) sound = MusicsManager::Clip("click");
}

void PlaySoundOnClick::Start() {
    if (button) button->AddListener([this] { PlaySound(); });
}

void PlaySoundOnClick::PlaySound() {
    if (!sound) return;
    // With no DataGame instance, sound counts as on.
    const int soundSwitch = DataGame::instance ? DataGame::instance->GetSoundOn() : 1;
    if (soundSwitch != 1 || source.IsPlaying()) return;
    source.PlayOneShot(sound, 0.5f);
}

}  // namespace reefbite
