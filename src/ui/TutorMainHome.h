#pragma once
// The main home's one-time guide, after the first fish is bought: the shop closes, the home darkens
// around a round spotlight that shrinks onto the play button, and a hand taps it. A tap in the
// spotlight ends the guide and plays. It runs once per install: "TUTOR_MAINHOME" is saved as it starts.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "ui/TutorSpotlight.h"

namespace reefbite {

class TutorMainHome : public TutorSpotlight {
public:
    static inline TutorMainHome* instace = nullptr;

    /// The button the spotlight shows (the home's play button).
    engine::ui::Button* target = nullptr;
    /// How much room the spotlight leaves round the button once it has closed in (1: its rim through
    /// the button's corners).
    engine::Vec3 oriSize{1.1f, 1.15f, 1};
    engine::RoutineHandle tutorIE{};

    void Awake() override;
    void OnDestroy() override;
    void StartTutor();
    void StopTutor();

    /// The overlay over `home`, spotlighting `target`; the component sits on `owner` (always active).
    static TutorMainHome* Build(engine::GameObject* owner, engine::GameObject* home,
                                engine::ui::Button* target);

private:
    static engine::Routine Tutor(TutorMainHome* self);
};

}  // namespace reefbite
