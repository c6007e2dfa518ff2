#pragma once
// What play code asks of the in-play tutorial: the fish to point at, in order, and moving the hand to
// the next one. The tutorial itself (ui/Tutorial) draws the hand over the level and registers itself
// as the current one; play code never sees its own class. Without one (tools, some tests) tutorial
// levels play as any other.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace reefbite {

class PlayTutor {
public:
    /// The tutorial of the running game, or null.
    static inline PlayTutor* current = nullptr;

    virtual ~PlayTutor() = default;

    /// The fish to point at, in order (the play controller fills it for a stay tutorial level).
    std::vector<engine::Ref<engine::GameObject>> listEnemies;
    /// The index of the next fish; 0 when a level starts.
    int curEnemy = 0;

    /// Points at the next fish (marking it as the one that takes taps), or hides the hand after the last.
    virtual void StartTutor() = 0;
    /// Stops the hand where it is.
    virtual void StopTutor() = 0;
    /// The tutorial overlay is on show: in a stay level only the fish it has marked take taps.
    virtual bool IsShown() const = 0;
};

}  // namespace reefbite
