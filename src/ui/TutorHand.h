#pragma once
// What the three tutorials share: the hand that presses (shrinks, shows a click mark), releases and
// presses again, and the spotlight of the home's tutorials, a dark overlay with a round opening that
// shrinks onto the element it shows.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace reefbite {

/// The pieces of a spotlight overlay over the main home.
struct SpotlightParts {
    engine::GameObject* panel = nullptr;  // the overlay, hidden until a guide starts
    engine::GameObject* mask = nullptr;   // the dark disc with its opening
    engine::GameObject* hand = nullptr;
    engine::GameObject* handClick = nullptr;
    engine::ui::Button* btnMask = nullptr;  // fills the opening
};

class TutorHand {
public:
    /// Press and release for ever: scale to 0.75 of the current x scale over 0.3 s, show the click
    /// mark, wait 0.5 s, hide it, scale back to `oriScale` over 0.3 s, wait `releasePause`.
    static engine::Routine PressLoop(engine::GameObject* hand, engine::GameObject* handClick,
                                     engine::Vec3 oriScale, float releasePause);
    /// The hand at `oriScale` at once, shown, its click mark hidden.
    static void Reset(engine::GameObject* hand, engine::GameObject* handClick, engine::Vec3 oriScale);

    /// The spotlight's picture: a dark disc of radius `outer` with a round opening of radius `radius`
    /// in its middle, its rim softened over `soft` units.
    static engine::Mesh Spotlight(float radius, float outer, float soft, engine::Color dark);
    /// A hidden spotlight overlay named `name` over `home`.
    static SpotlightParts BuildSpotlight(engine::GameObject* home, const std::string& name);
    /// The opening's scale (x and y) that rings a control of `size` canvas units `fill` times as wide
    /// as just touching its corners, and the scale it starts from, opened wide past the screen.
    static engine::Vec2 RingScale(engine::Vec2 size, engine::Vec2 fill);
    static constexpr float START_SCALE = 8;
    /// Once the spotlight has closed in (`seconds`): the hand appears on the control and presses until
    /// the routine is stopped.
    static engine::Routine ShowSpotlight(SpotlightParts s, engine::Vec3 oriScale, float seconds);
    /// Where the hand's fingertip is from the hand's middle (canvas units at the hand's own scale):
    /// the hand stands at a point minus this to press it.
    static constexpr engine::Vec2 FINGERTIP{-55, 70};
    /// Builds a hand (a hand icon with its click ring behind the finger) under `parent`.
    static engine::GameObject* BuildHand(engine::GameObject* parent, const char* name,
                                         engine::GameObject** handClick);
};

}  // namespace reefbite
