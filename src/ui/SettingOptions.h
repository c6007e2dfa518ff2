#pragma once
// A row of the settings dialog that picks one of a few options, such as the steering (Tap or Drag).
// Each option is a pair of buttons in one place, of which one shows: the chosen look while it is the
// saved choice, else the look that chooses it. A choice is saved at once through `write`; each time
// the dialog opens the row shows what `read` says is saved.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace reefbite {

class SettingOptions : public engine::Component {
public:
    struct Option {
        engine::ui::Button* choose = nullptr;  ///< shown while another option is chosen
        engine::ui::Button* chosen = nullptr;  ///< shown while this one is
    };
    std::vector<Option> options;
    /// The saved choice, an index into `options`.
    std::function<int()> read;
    /// Saves a choice.
    std::function<void(int)> write;

    void Start() override;
    /// The dialog opened: the row shows the saved choice.
    void OnEnable() override;
    /// Saves option `index` and shows it chosen.
    void Choose(int index);
    /// The option shown chosen.
    int current() const { return current_; }

private:
    void Show(int index);

    int current_ = -1;
    bool bound_ = false;
};

}  // namespace reefbite
