#pragma once
// What a fish body's animation wrapper needs from a skeleton: play a named animation on a track, the
// setup pose, skins by name, and the completion and event notices. A skeleton component implements
// it (SkeletonPortAdapter wraps the engine's skeleton animation); tests use a scripted one.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace reefbite {

class SkeletonPort : public engine::Component {
public:
    /// Plays `animation` on `track`, replacing what plays there, at the given speed.
    virtual void SetAnimation(int track, const std::string& animation, bool loop, float timeScale) = 0;
    virtual void SetSlotsToSetupPose() = 0;
    /// Shows the skin of that name; an unknown name changes nothing.
    virtual void SetSkin(const std::string& skin) = 0;
    /// Applies the animation state to the skeleton at once (so a skin change shows this frame).
    virtual void ApplyState() = 0;
    /// Number of skins in the skeleton data, the "default" skin included.
    virtual int SkinCount() const = 0;
    virtual void SetInitialSkinName(const std::string& skin) = 0;
    /// Drawing order of the body's mesh renderer inside its sorting layer.
    virtual void SetSortingOrder(int order) = 0;

    /// Fired when a non-looping animation (or a loop's cycle) completes, with the animation's name.
    std::function<void(const std::string& animation)> onComplete;
    /// Fired when an animation passes a named event key, with the event's name.
    std::function<void(const std::string& event)> onEvent;
};

}  // namespace reefbite
