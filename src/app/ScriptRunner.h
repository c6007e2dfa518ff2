#pragma once
// Timed input for headless runs, tests and bots: a script file of events, each applied before the
// first frame whose run time (frame number / 60) reaches its `t`. Events: tap (a world or screen
// point: pressed this frame, released the next), down / move / up (a held finger), tapObject (a tap on
// the object built from a level entity id), joystick, button (a UI button by its field name), network,
// dump and screenshot.
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptFile.h"
#include "engine/core/Math.h"

namespace reefbite {

class ScriptRunner {
public:
    /// Reads a script file; false with a message naming the file, the event and the problem.
    bool Load(const std::string& path, std::string& error);
    /// Parses script text (`file` names it in messages).
    bool Parse(const std::string& text, const std::string& file, std::string& error);

    /// Applies every event that is due before frame `frameIndex`, in file order.
    void BeforeFrame(long long frameIndex);
    /// True when a screenshot is due before frame `frameIndex + 1`, i.e. of the frame `frameIndex` draws.
    bool PictureDueAfter(long long frameIndex) const;
    bool finished() const { return next_ >= events_.size() && !releasePending_; }
    const std::vector<ScriptEvent>& events() const { return events_; }

    /// Writes a state dump; the session supplies it.
    std::function<void(const std::string& path, long long frame)> dump;
    /// Renders the current frame to a PNG; the app supplies it (no screenshot without one).
    std::function<bool(const std::string& path)> screenshot;
    /// Presses a UI button by field name; false when it knows no such button. Without it (or when it
    /// declines) the button is looked up among the scene's UI buttons by object name.
    std::function<bool(const std::string& name)> pressButton;

    /// The screen point (pixels, origin bottom left) of a world point through the main camera.
    static engine::Vec2 WorldToScreen(engine::Vec2 world);
    /// Script screen pixels (y down) to the engine's (y up).
    static engine::Vec2 ScriptScreenToScreen(engine::Vec2 pixels);

private:
    void Reset();
    void Apply(const ScriptEvent& e, long long frameIndex);
    engine::Vec2 ToScreen(const ScriptEvent& e) const;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool releasePending_ = false;
};

}  // namespace reefbite
