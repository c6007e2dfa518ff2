#pragma once
// The survival mode's one-time guide on the main home, in two steps: a spotlight on the mode button
// (a tap there switches to survival, as the button does), then on the play button (a tap there plays,
// and the guide ends). It runs once per install: "TUTOR_ENDLESS_MODE" is saved as it starts.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "ui/TutorSpotlight.h"

namespace reefbite {

class TutorSurvivalMode : public TutorSpotlight {
public:
    static inline TutorSurvivalMode* instace = nullptr;

    engine::ui::Button* buttonMode = nullptr;
    engine::ui::Button* buttonPlay = nullptr;
    /// How much room the spotlight leaves round the mode button and round the play button (1: its
    /// rim through the button's corners).
    engine::Vec3 oriSize1{1.1f, 1.25f, 1};
    engine::Vec3 oriSize2{1.1f, 1.15f, 1};
    int step = 0;
    engine::RoutineHandle tutorIE{}, nextTutorIE{};

    void OnDestroy() override;
    void StartTutor();
    void NextTutor();
    void StopTutor();

    /// The overlay over `home`; the component sits on `owner` (always active).
    static TutorSurvivalMode* Build(engine::GameObject* owner, engine::GameObject* home,
                                    engine::ui::Button* buttonMode, engine::ui::Button* buttonPlay);
};

}  // namespace reefbite
