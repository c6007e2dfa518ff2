#pragma once
// The settings dialog's switches beyond music and sound: the danger mark, the gentle mode, vibration
// and calmer motion (each a pair of buttons of which one shows, like the music switch: while a choice
// is on, the button that turns it off), and the text size, one button that steps Normal, Large,
// Larger. Each choice is saved at once under its own key and takes effect the same frame.
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace reefbite {

class SettingChoices : public engine::Component {
public:
    struct Switch {
        engine::ui::Button* turnOn = nullptr;   ///< shown while the choice is off
        engine::ui::Button* turnOff = nullptr;  ///< shown while it is on
        bool (*get)() = nullptr;
        void (*set)(bool) = nullptr;
        /// False where the choice cannot work (vibration without a vibrator): shown off and locked.
        bool (*available)() = nullptr;
    };
    std::vector<Switch> switches;
    engine::ui::Button* btnTextSize = nullptr;
    engine::ui::Text* textSizeCaption = nullptr;

    /// The captions of the text sizes, in order.
    static const char* TextSizeName(int size);

    void Awake() override;
    /// The dialog opened: every switch shows its saved choice.
    void OnEnable() override;
    void ShowChoices();
    void NextTextSize();

private:
    void Set(const Switch& s, bool on);
};

}  // namespace reefbite
