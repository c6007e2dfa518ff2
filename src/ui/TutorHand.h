#pragma once
// What the three tutorials share: the hand that presses (shrinks, shows a click mark), releases and
// presses again, and the spotlight of the home's tutorials, a dark overlay with a round opening that
// shrinks onto the element it shows.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
}

namespace reefbite {

class TutorHand {
public:
    /// Press and release for ever: scale to 0.75 of the current x scale over 0.3 s, show the click
    /// mark, wait 0.5 s, hide it, scale back to `oriScale` over 0.3 s, wait `releasePause`.
    static engine::Routine PressLoop(engine::GameObject* hand, engine::GameObject* handClick, engine::Vec3 oriScale,
                                     float releasePause);
    /// The hand at `oriScale` at once, shown, its click mark hidden.
    static void Reset(engine::GameObject* hand, engine::GameObject* handClick, engine::Vec3 oriScale);

    /// The spotlight's picture: a dark disc of radius `outer` with a round opening of radius `radius`
    /// in its middle, its rim softened over `soft` units.
    static engine::Mesh Spotlight(float radius, float outer, float soft, engine::Color dark);
    /// Builds a hand (a hand icon with its click ring behind the finger) under `parent`.
    static engine::GameObject* BuildHand(engine::GameObject* parent, const char* name, engine::GameObject** handClick);
};

}  // namespace reefbite
