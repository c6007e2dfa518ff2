/*
 * Turns queued press, move and release events into one touch, kept in two views: BeginFrame
 * advances touch_ once per frame, and BeginFixedStep advances fixedTouch_ once per physics step.
 * The frame side hands presses and releases to the step side through pressedSinceStep_,
 * releasedSinceStep_ and the stored positions. touchCount and GetTouch choose the view by Time's
 * inFixedTimeStep, while the mouse functions read the frame view. Keys and the joystick bypass the
 * queue.
 */
#include "engine/input/Input.h"

#include "engine/time/Time.h"

namespace engine {
namespace {
Input* gCurrent = nullptr;
Input gNoEngine;
}  // namespace

Input& Input::Current() {
    return gCurrent ? *gCurrent : gNoEngine;
}

void Input::SetCurrent(Input* input) {
    gCurrent = input;
    gNoEngine = Input{};
}

// A touch in phase Ended still counts as 1; it is dropped when its view next advances.
int Input::touchCount() {
    Input& in = Current();
    if (in.ignored_) return 0;
    if (Time::Current().inFixedTimeStep) return in.fixedActive_ ? 1 : 0;
    return in.active_ ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Input& in = Current();
    const bool fixed = Time::Current().inFixedTimeStep;
    const bool active = (fixed ? in.fixedActive_ : in.active_) && !in.ignored_;
    const Touch& touch = fixed ? in.fixedTouch_ : in.touch_;
    if (index != 0 || !active) {
        // Keeps the last position but reports no movement. Phase Ended alone does not tell a touch
        // that just ended from no touch; touchCount does.
        Touch t = touch;
        t.phase = TouchPhase::Ended;
        t.deltaPosition = {};
        return t;
    }
    return touch;
}

void Input::BeginFixedStep() {
    Input& in = Current();
    // The Ended step has been seen, so the touch is dropped, and a waiting press can begin in this
    // same call.
    if (in.fixedActive_ && in.fixedTouch_.phase == TouchPhase::Ended) in.fixedActive_ = false;
    const Vec2 before = in.fixedTouch_.position;
    if (!in.fixedActive_) {
        if (!in.pressedSinceStep_) return;
        // A press that began and maybe already ended between two steps still reaches the step.
        in.pressedSinceStep_ = false;
        in.fixedActive_ = true;
        in.fixedTouch_ = in.touch_;
        // touch_ may have moved on since the press. Starting at the press position leaves that
        // movement for the next step's delta: press at (100, 50), release at (130, 50) gives Began
        // with delta 0, then Ended with delta (30, 0).
        in.fixedTouch_.position = in.pressPosition_;
        in.fixedTouch_.deltaPosition = {};
        in.fixedTouch_.phase = TouchPhase::Began;
        return;
    }
    // After a release touch_ may already hold the next press, so the stored release position is
    // used. With two steps in one frame, the first takes all the movement and the second sees
    // Stationary.
    in.fixedTouch_.position = in.releasedSinceStep_ ? in.releasePosition_ : in.touch_.position;
    in.fixedTouch_.deltaPosition = in.fixedTouch_.position - before;
    if (in.releasedSinceStep_) {
        in.releasedSinceStep_ = false;
        in.fixedTouch_.phase = TouchPhase::Ended;
    } else {
        in.fixedTouch_.phase =
            in.fixedTouch_.deltaPosition.SqrLength() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

bool Input::GetMouseButtonDown(int button) {
    Input& in = Current();
    return button == 0 && in.active_ && !in.ignored_ && in.touch_.phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int button) {
    Input& in = Current();
    return button == 0 && in.active_ && !in.ignored_ && in.touch_.phase != TouchPhase::Ended;
}
bool Input::GetMouseButtonUp(int button) {
    Input& in = Current();
    return button == 0 && in.active_ && !in.ignored_ && in.touch_.phase == TouchPhase::Ended;
}
Vec2 Input::mousePosition() {
    Input& in = Current();
    return in.touch_.position;
}
bool Input::GetKeyDown(Key k) {
    Input& in = Current();
    return in.keyPressedThisFrame_[static_cast<int>(k)];
}
// Follows FeedKey at once, so after a tap shorter than a frame GetKeyDown can be true while this
// is false.
bool Input::GetKey(Key k) {
    Input& in = Current();
    return in.keyDown_[static_cast<int>(k)];
}

Vec2 Input::joystick() {
    Input& in = Current();
    Vec2 j = in.joystick_;
    // Keys steer too when nothing else does.
    if (j.SqrLength() == 0) {
        if (in.keyDown_[static_cast<int>(Key::Left)]) j.x -= 1;
        if (in.keyDown_[static_cast<int>(Key::Right)]) j.x += 1;
        if (in.keyDown_[static_cast<int>(Key::Up)]) j.y += 1;
        if (in.keyDown_[static_cast<int>(Key::Down)]) j.y -= 1;
    }
    // Only longer vectors are scaled: Right and Up give (1, 1), which becomes about (0.71, 0.71),
    // while a half-tilted stick keeps its strength.
    float l = j.Length();
    return l > 1 ? j / l : j;
}
void Input::SetJoystick(Vec2 dir) {
    Input& in = Current();
    in.joystick_ = dir;
}

// Feed a release before the next press: BeginFrame leaves a press in the queue, with all that
// follows it, while a touch is active.
void Input::FeedPress(Vec2 p) {
    Input& in = Current();
    in.queue_.push_back({Ev::Press, p});
}
void Input::FeedMove(Vec2 p) {
    Input& in = Current();
    in.queue_.push_back({Ev::Move, p});
}
void Input::FeedRelease() {
    Input& in = Current();
    in.queue_.push_back({Ev::Release, {}});
}
void Input::FeedKey(Key k, bool down) {
    Input& in = Current();
    int i = static_cast<int>(k);
    // Repeated downs of a held key are not new presses. The pending flag outlives a release, so a
    // quick tap still reaches the next frame.
    if (down && !in.keyDown_[i]) in.keyPending_[i] = true;
    in.keyDown_[i] = down;
}

void Input::IgnoreHeldTouch() {
    Input& in = Current();
    // The physics steps' view lets go too, and keeps no press or release of this touch for later.
    in.fixedActive_ = false;
    in.pressedSinceStep_ = in.releasedSinceStep_ = false;
    // Set only for a touch that is down, because only the end of a touch clears it; set with none
    // down, it would hide the whole next touch.
    if (in.active_ && in.touch_.phase != TouchPhase::Ended) in.ignored_ = true;
}

void Input::BeginFrame() {
    Input& in = Current();
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        in.keyPressedThisFrame_[i] = in.keyPending_[i];
        in.keyPending_[i] = false;
    }
    // Ended has been visible for one full frame; the touch goes now, and a queued press may begin
    // below in this same frame.
    if (in.active_ && in.touch_.phase == TouchPhase::Ended) {
        in.active_ = false;
        in.ignored_ = false;
    }
    Vec2 before = in.touch_.position;
    if (!in.active_) {
        // Moves without a press only update the hover position.
        while (!in.queue_.empty() && in.queue_.front().ev != Ev::Press) {
            if (in.queue_.front().ev == Ev::Move) in.touch_.position = in.queue_.front().pos;
            in.queue_.pop_front();
        }
        if (in.queue_.empty()) return;
        in.touch_.position = in.queue_.front().pos;
        in.queue_.pop_front();
        in.touch_.deltaPosition = {};
        in.touch_.phase = TouchPhase::Began;
        in.touch_.fingerId = 0;
        in.active_ = true;
        in.pressedSinceStep_ = true;
        in.pressPosition_ = in.touch_.position;
        // Later events wait a frame so that Began is seen. Press (10, 10), Move (20, 10), Release
        // gives Began at (10, 10), then Ended at (20, 10) with delta (10, 0).
        return;
    }
    // Apply moves up to a release; the release itself ends the touch this frame.
    bool released = false;
    while (!in.queue_.empty()) {
        Pending p = in.queue_.front();
        if (p.ev == Ev::Press) break;  // the next touch waits for this one to end
        in.queue_.pop_front();
        if (p.ev == Ev::Move) in.touch_.position = p.pos;
        if (p.ev == Ev::Release) {
            released = true;
            break;
        }
    }
    in.touch_.deltaPosition = in.touch_.position - before;
    if (released) {
        in.touch_.phase = TouchPhase::Ended;
        in.releasedSinceStep_ = !in.ignored_;  // the steps never saw an ignored touch begin
        in.releasePosition_ = in.touch_.position;
    } else
        in.touch_.phase =
            in.touch_.deltaPosition.SqrLength() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
}

}  // namespace engine
