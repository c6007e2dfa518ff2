#pragma once
// The main home's one-time guide, after the first fish is bought: the shop closes, the home darkens
// around a round spotlight that shrinks onto the play button, and a hand taps it. A tap in the
// spotlight ends the guide and plays. It runs once per install: "TUTOR_MAINHOME" is saved as it starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace reefbite {

class TutorMainHome : public engine::Component {
public:
    static inline TutorMainHome* instace = nullptr;

    engine::GameObject* panel = nullptr;
    engine::GameObject* mask = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* handClick = nullptr;
    engine::Vec3 oriScale{1, 1, 1};
    engine::ui::Button* btnMask = nullptr;
    /// The button the spotlight shows (the home's play button).
    engine::ui::Button* target = nullptr;
    float timeResize = 1.5f;
    /// The spotlight's scale once it has closed in.
    engine::Vec3 oriSize{1, 1, 1};
    engine::RoutineHandle tutorIE{};

    void Awake() override;
    void OnDestroy() override;
    void StartTutor();
    void StopTutor();
    bool IsShown() const;

    /// The overlay over `home`, spotlighting `target`; the component sits on `owner` (always active).
    static TutorMainHome* Build(engine::GameObject* owner, engine::GameObject* home,
                                engine::ui::Button* target);

private:
    static engine::Routine Tutor(TutorMainHome* self);
};

}  // namespace reefbite
