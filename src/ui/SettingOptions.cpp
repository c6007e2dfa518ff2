/*
 * Keeps a row of button pairs in step with one saved index. Start binds the buttons, Choose writes
 * an index through write, and Show redraws every pair from it.
 */
#include "ui/SettingOptions.h"

#include "engine/ui/Button.h"
#include "engine/ui/Visibility.h"

namespace reefbite {

void SettingOptions::Start() {
    // Bound on the first frame: the builder fills `options` after adding the component.
    if (bound_) return;
    bound_ = true;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].choose) options[i].choose->AddListener([this, i] { Choose(static_cast<int>(i)); });
    // Without a read function the first option shows as chosen.
    Show(read ? read() : 0);
}

void SettingOptions::OnEnable() {
    if (read) Show(read());
}

void SettingOptions::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    if (write) write(index);
    Show(index);
}

void SettingOptions::Show(int index) {
    // An index that matches no option leaves every choose button showing.
    current_ = index;
    for (size_t i = 0; i < options.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        engine::ui::SetShown(options[i].chosen, on);
        engine::ui::SetShown(options[i].choose, !on);
    }
}

}  // namespace reefbite
