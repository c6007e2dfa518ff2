#pragma once
// Gives a button its own click sound: the button on the same object plays `sound` on a source of its
// own (so a fast double tap does not stack clicks), while the saved sound switch is on.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

namespace reefbite {

class PlaySoundOnClick : public engine::Component {
public:
    /// The button on the same object (taken when created).
    engine::ui::Button* button = nullptr;
    /// The click; the synthesised "click" unless set otherwise.
    const engine::AudioClip* sound = nullptr;
    engine::AudioSource source;

    void Awake() override;
    void Start() override;
    /// Plays the click once at half volume, unless sound is off or the click is still playing.
    void PlaySound();
};

}  // namespace reefbite
