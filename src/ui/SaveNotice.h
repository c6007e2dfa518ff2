#pragma once
// Tells the player on screen, once a run, that progress cannot be saved and why (a full disk, a folder
// this user may not write, another program holding the save): a bar under the top buttons for a few
// seconds. The game plays on from the saved progress; stderr says more, and the exit names what was
// not saved.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace reefbite {

class SaveNotice : public engine::Component {
public:
    /// How long the bar stays, in real seconds.
    static constexpr float SHOW_SECONDS = 6;

    /// Builds the hidden bar over the free part of `parent` (a canvas), with the SaveNotice that runs it.
    static SaveNotice* Build(engine::GameObject* parent);
    /// The line shown for a save problem such as "the disk is full".
    static std::string Text(const std::string& problem);

    /// Shows the bar the first time the store reports a problem, and hides it SHOW_SECONDS later.
    void Update() override;
    bool shown() const;
    const std::string& text() const;

private:
    engine::GameObject* bar_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    bool said_ = false;
    float left_ = 0;
};

}  // namespace reefbite
