/*
 * Keeps three things in step for music and for sound: the saved setting, the visible button of
 * each pair and the audio controller. Button taps and the opening of the dialog both go through
 * SetMusic and SetSound, so each path updates all three.
 */
#include "ui/SettingManager.h"

#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Visibility.h"

namespace reefbite {

void SettingManager::Awake() {
    if (btnMusicOn) btnMusicOn->AddListener([this] { SetMusic(true); });
    if (btnMusicOff) btnMusicOff->AddListener([this] { SetMusic(false); });
    if (btnSoundOn) btnSoundOn->AddListener([this] { SetSound(true); });
    if (btnSoundOff) btnSoundOff->AddListener([this] { SetSound(false); });
}

void SettingManager::OnEnable() {
    InitButtons();
}

void SettingManager::InitButtons() {
    // Without saved data both settings count as on; with it, a value other than 1 counts as off.
    // The setters also write the value back and apply it to the audio.
    const DataGame* data = DataGame::instance;
    SetMusic(!data || data->GetMusicOn() == 1);
    SetSound(!data || data->GetSoundOn() == 1);
}

void SettingManager::SetMusic(bool on) {
    musicOn = on;
    if (DataGame::instance) DataGame::instance->SetMusicOn(on);
    engine::ui::SetShown(btnMusicOn, !on);
    engine::ui::SetShown(btnMusicOff, on);
    // Called after the save above, since this SetMusic is handed no value.
    if (MusicsManager::instance) MusicsManager::instance->SetMusic();
}

void SettingManager::SetSound(bool on) {
    soundOn = on;
    if (DataGame::instance) DataGame::instance->SetSoundOn(on);
    engine::ui::SetShown(btnSoundOn, !on);
    engine::ui::SetShown(btnSoundOff, on);
    if (MusicsManager::instance) MusicsManager::instance->soundOn = on ? 1.0f : 0.0f;
}

void SettingManager::CloseSetting() {
    engine::ui::Hide(dialog);
}

}  // namespace reefbite
