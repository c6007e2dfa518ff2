#pragma once
// The in-play tutorial of stay tutorial levels: a tapping hand points at each fish of the level in
// turn. While its overlay shows, only the fish it points at takes a tap, so a first-time player
// cannot throw the level away on a fish bigger than theirs; when that fish is eaten the hand moves on
// to the next, and the goal counters appear after the first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/play/PlayTutor.h"

namespace engine {
class GameObject;
}

namespace reefbite {

class Tutorial : public engine::Component, public PlayTutor {
public:
    /// The overlay that holds the hand (the HUD's "tutorial" object).
    engine::GameObject* overlay = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* handClick = nullptr;
    /// The fish pointed at now.
    engine::Ref<engine::GameObject> pos;
    engine::Vec3 oriScale{1, 1, 1};
    engine::RoutineHandle tutorIE{};

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void StartTutor() override;
    void StopTutor() override;
    bool IsShown() const override;

    /// Builds the hand on `overlay` and a Tutorial for it on `holder`.
    static Tutorial* Build(engine::GameObject* holder, engine::GameObject* overlay);
};

}  // namespace reefbite
