#pragma once
// The first touch, with phases, fed by the platform backend (mouse, SDL fingers) or by a headless
// feed (scripts, tests); the joystick direction fed by keyboard, gamepad or the on-screen stick; and
// keys the game reacts to. Screen positions are pixels with the origin at the bottom left (y up).
// The engine holds this state (Engine::input()); the functions below read and feed the running
// engine's, through Current().
//
// Feeding: Press/Move/Release queue what happened since the last frame; BeginFrame turns the queue
// into at most one phase change per frame, so a press and a release between two frames still give a
// Began frame and then an Ended frame. After an Ended frame the touch is gone.
//
// Physics steps see the touch through their own eyes: read inside a fixed step, the touch's phases
// advance once per step instead of once per frame, so a step always sees a Began (and then an
// Ended) even when the frame of the press ran no step at all, as one frame in six does at 60 Hz
// with the 0.02 s step. A quick tap can no longer slip past the fish that steers in FixedUpdate.
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Ended;
};

enum class Key { Escape, F11, Left, Right, Up, Down, Space, Enter, Back, Count };

class Input {
public:
    static int touchCount();
    /// The touch; with no touch, a touch in phase Ended at the last position.
    static Touch GetTouch(int index = 0);
    /// Phase of the first touch, Ended when there is none.
    static TouchPhase FirstTouchPhase() { return GetTouch(0).phase; }
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    /// The joystick's direction: length <= 1, zero when released.
    static Vec2 joystick();
    static void SetJoystick(Vec2 dir);

    // --- feeding (backends and scripts) ---
    static void FeedPress(Vec2 screenPos);
    static void FeedMove(Vec2 screenPos);
    static void FeedRelease();
    static void FeedKey(Key k, bool down);
    /// The touch down now, if any, is nobody's any more: every reader sees no touch (buttons and the
    /// stick let go of it) until it is lifted, and the next press is a new touch. For a touch that was
    /// held while something else took the screen (a full-screen ad), which must not act afterwards.
    static void IgnoreHeldTouch();
    /// Called by the frame loop first thing in a frame.
    static void BeginFrame();
    /// Called by the frame loop before each physics step.
    static void BeginFixedStep();

    /// The running engine's input. With no engine, one with nothing held, made afresh whenever an
    /// engine starts or ends, so nothing carries from one engine to the next.
    static Input& Current();
    /// Set by the engine to its own input, and back to null when it ends.
    static void SetCurrent(Input* input);

private:
    enum class Ev { Press, Move, Release };
    struct Pending {
        Ev ev;
        Vec2 pos;
    };
    std::deque<Pending> queue_;
    Touch touch_;
    bool active_ = false;
    bool ignored_ = false;  // the touch that is down is nobody's (IgnoreHeldTouch)
    bool keyDown_[static_cast<int>(Key::Count)] = {};
    bool keyPressedThisFrame_[static_cast<int>(Key::Count)] = {};
    bool keyPending_[static_cast<int>(Key::Count)] = {};
    Vec2 joystick_;
    // The touch as physics steps see it.
    Touch fixedTouch_;
    bool fixedActive_ = false;
    bool pressedSinceStep_ = false;
    bool releasedSinceStep_ = false;
    Vec2 pressPosition_;
    Vec2 releasePosition_;
};

}  // namespace engine
