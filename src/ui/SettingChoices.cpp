/*
 * Drives a list of on/off switches through their function pointers, plus one button that cycles
 * the text size. Awake binds the buttons, so switches must be filled before it runs. Each tap
 * writes the choice first, then ShowChoices reads everything back.
 */
#include "ui/SettingChoices.h"

#include "data/Choices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "ui/MainHome.h"

namespace reefbite {

const char* SettingChoices::TextSizeName(int size) {
    // An index outside 0 to 2 falls back to the first name.
    return Choices::TEXT_SIZE_NAMES[size >= 0 && size < 3 ? size : 0];
}

void SettingChoices::Awake() {
    for (const Switch& s : switches) {
        // The listener holds its own copy of the switch, so it does not depend on the vector's
        // storage.
        if (s.turnOn) s.turnOn->AddListener([this, s] { Set(s, true); });
        if (s.turnOff) s.turnOff->AddListener([this, s] { Set(s, false); });
    }
    if (btnTextSize) btnTextSize->AddListener([this] { NextTextSize(); });
}

void SettingChoices::OnEnable() {
    ShowChoices();
}

void SettingChoices::ShowChoices() {
    for (const Switch& s : switches) {
        // Without an available function the switch counts as available.
        const bool available = !s.available || s.available();
        const bool on = available && s.get && s.get();
        engine::ui::SetShown(s.turnOn, !on);
        engine::ui::SetShown(s.turnOff, on);
        if (s.turnOn) s.turnOn->interactable = available;
    }
    if (textSizeCaption) textSizeCaption->SetText(TextSizeName(static_cast<int>(Choices::GetTextSize())));
}

void SettingChoices::Set(const Switch& s, bool on) {
    if (s.set) s.set(on);
    ShowChoices();
    // The home's gentle switch shows the same choice.
    if (MainHome::instance) MainHome::instance->CheckButtonMode();
}

void SettingChoices::NextTextSize() {
    // Steps 0, 1, 2, then (2 + 1) % 3 = 0 again.
    const int next = (static_cast<int>(Choices::GetTextSize()) + 1) % 3;
    Choices::SetTextSize(static_cast<TextSize>(next));
    Choices::ApplyTextSize();
    ShowChoices();
}

}  // namespace reefbite
