#pragma once
// The settings dialog's two switches, music and sound. Each switch is a pair of buttons of which one
// shows: while a setting is on, the button that turns it off. A choice is saved at once and applied
// to the audio controller.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace reefbite {

class SettingManager : public engine::Component {
public:
    engine::GameObject* dialog = nullptr;
    engine::ui::Button* btnMusicOn = nullptr;
    engine::ui::Button* btnMusicOff = nullptr;
    engine::ui::Button* btnSoundOn = nullptr;
    engine::ui::Button* btnSoundOff = nullptr;
    /// The last values applied.
    bool musicOn = true;
    bool soundOn = true;

    void Awake() override;
    /// The dialog opened: the switches show the saved settings.
    void OnEnable() override;
    void InitButtons();
    void SetMusic(bool on);
    void SetSound(bool on);
    void CloseSetting();
};

}  // namespace reefbite
