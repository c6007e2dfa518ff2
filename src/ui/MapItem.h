#pragma once
// One sea in the map chooser: its button saves the map number; the chosen one shows a mark and its
// button no longer takes taps.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace reefbite {

class MapItem : public engine::Component {
public:
    int mapNum = 0;
    engine::GameObject* choosen = nullptr;
    engine::GameObject* locked = nullptr;
    engine::ui::Button* btnChoose = nullptr;

    /// Binds the button (its scene sets btnChoose first).
    void Start() override;
    /// Saves this map as the player's choice and refreshes the chooser.
    void ChooseMap();
    void IsChooseMap(bool isChoose);
};

}  // namespace reefbite
