#pragma once
// The play timer: whole seconds of real time since the game scene started, for the play controller's
// and the player fish's own use. Real time: pausing the game (time scale 0) and slow motion do not
// slow it, but it stands still while a full-screen ad covers the game.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace reefbite {

class TimeCountManager : public engine::Component {
public:
    static inline TimeCountManager* instance = nullptr;
    static inline int time = 0;
    static inline engine::RoutineHandle timeCountIE{};

    void Awake() override;
    void OnDestroy() override;

    /// Restarts the counting routine; the count itself carries on. The player fish calls it when it is
    /// enabled (a fish that was switched off ended the routine with it only if it ran there).
    static void StartTimeCount();
    static int GetTime() { return time; }

private:
    static engine::Routine TimeCount();
};

}  // namespace reefbite
