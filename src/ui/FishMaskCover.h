#pragma once
// The cover of the level transition: a full-screen sheet with a fish-shaped window in it. The window's
// size is the local scale of the `mask` object (1: the window is larger than any screen, the view is
// open; 0: the screen is covered), so tweening the mask's scale closes and reopens the view.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class GameObject;
}

namespace reefbite {

class FishMaskCover : public engine::ui::Graphic {
public:
    /// The object whose local x scale sizes the window.
    engine::GameObject* mask = nullptr;
    engine::Color rim = engine::Color::Hex(0x9fe3ff);

    /// The window's outline at scale 1, in canvas units around the centre, counter-clockwise, and
    /// star-shaped about the centre (so each point can pair with the screen edge at its angle).
    static const std::vector<engine::Vec2>& Outline();
    float windowScale() const;

    void Populate(engine::DrawList& list, const engine::ui::UIDrawContext& ctx) override;
};

}  // namespace reefbite
