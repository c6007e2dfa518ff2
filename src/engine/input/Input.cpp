#include "engine/input/Input.h"

#include "engine/time/Time.h"

namespace engine {

int Input::touchCount() {
    if (ignored_) return 0;
    if (Time::inFixedTimeStep) return fixedActive_ ? 1 : 0;
    return active_ ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const bool fixed = Time::inFixedTimeStep;
    const bool active = (fixed ? fixedActive_ : active_) && !ignored_;
    const Touch& touch = fixed ? fixedTouch_ : touch_;
    if (index != 0 || !active) {
        Touch t = touch;
        t.phase = TouchPhase::Ended;
        t.deltaPosition = {};
        return t;
    }
    return touch;
}

void Input::BeginFixedStep() {
    if (fixedActive_ && fixedTouch_.phase == TouchPhase::Ended) fixedActive_ = false;
    const Vec2 before = fixedTouch_.position;
    if (!fixedActive_) {
        if (!pressedSinceStep_) return;
        // A press that began and maybe already ended between two steps still reaches the step.
        pressedSinceStep_ = false;
        fixedActive_ = true;
        fixedTouch_ = touch_;
        fixedTouch_.position = pressPosition_;
        fixedTouch_.deltaPosition = {};
        fixedTouch_.phase = TouchPhase::Began;
        return;
    }
    fixedTouch_.position = releasedSinceStep_ ? releasePosition_ : touch_.position;
    fixedTouch_.deltaPosition = fixedTouch_.position - before;
    if (releasedSinceStep_) {
        releasedSinceStep_ = false;
        fixedTouch_.phase = TouchPhase::Ended;
    } else {
        fixedTouch_.phase =
            fixedTouch_.deltaPosition.SqrLength() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && active_ && !ignored_ && touch_.phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && active_ && !ignored_ && touch_.phase != TouchPhase::Ended;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && active_ && !ignored_ && touch_.phase == TouchPhase::Ended;
}
Vec2 Input::mousePosition() {
    return touch_.position;
}
bool Input::GetKeyDown(Key k) {
    return keyPressedThisFrame_[static_cast<int>(k)];
}
bool Input::GetKey(Key k) {
    return keyDown_[static_cast<int>(k)];
}

Vec2 Input::joystick() {
    Vec2 j = joystick_;
    // Keys steer too when nothing else does.
    if (j.SqrLength() == 0) {
        if (keyDown_[static_cast<int>(Key::Left)]) j.x -= 1;
        if (keyDown_[static_cast<int>(Key::Right)]) j.x += 1;
        if (keyDown_[static_cast<int>(Key::Up)]) j.y += 1;
        if (keyDown_[static_cast<int>(Key::Down)]) j.y -= 1;
    }
    float l = j.Length();
    return l > 1 ? j / l : j;
}
void Input::SetJoystick(Vec2 dir) {
    joystick_ = dir;
}

void Input::FeedPress(Vec2 p) {
    queue_.push_back({Ev::Press, p});
}
void Input::FeedMove(Vec2 p) {
    queue_.push_back({Ev::Move, p});
}
void Input::FeedRelease() {
    queue_.push_back({Ev::Release, {}});
}
void Input::FeedKey(Key k, bool down) {
    int i = static_cast<int>(k);
    if (down && !keyDown_[i]) keyPending_[i] = true;
    keyDown_[i] = down;
}

void Input::IgnoreHeldTouch() {
    // The physics steps' view lets go too, and keeps no press or release of this touch for later.
    fixedActive_ = false;
    pressedSinceStep_ = releasedSinceStep_ = false;
    if (active_ && touch_.phase != TouchPhase::Ended) ignored_ = true;
}

void Input::BeginFrame() {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        keyPressedThisFrame_[i] = keyPending_[i];
        keyPending_[i] = false;
    }
    if (active_ && touch_.phase == TouchPhase::Ended) {
        active_ = false;
        ignored_ = false;
    }
    Vec2 before = touch_.position;
    if (!active_) {
        // Moves without a press only update the hover position.
        while (!queue_.empty() && queue_.front().ev != Ev::Press) {
            if (queue_.front().ev == Ev::Move) touch_.position = queue_.front().pos;
            queue_.pop_front();
        }
        if (queue_.empty()) return;
        touch_.position = queue_.front().pos;
        queue_.pop_front();
        touch_.deltaPosition = {};
        touch_.phase = TouchPhase::Began;
        touch_.fingerId = 0;
        active_ = true;
        pressedSinceStep_ = true;
        pressPosition_ = touch_.position;
        return;
    }
    // Apply moves up to a release; the release itself ends the touch this frame.
    bool released = false;
    while (!queue_.empty()) {
        Pending p = queue_.front();
        if (p.ev == Ev::Press) break;  // the next touch waits for this one to end
        queue_.pop_front();
        if (p.ev == Ev::Move) touch_.position = p.pos;
        if (p.ev == Ev::Release) {
            released = true;
            break;
        }
    }
    touch_.deltaPosition = touch_.position - before;
    if (released) {
        touch_.phase = TouchPhase::Ended;
        releasedSinceStep_ = !ignored_;  // the steps never saw an ignored touch begin
        releasePosition_ = touch_.position;
    } else
        touch_.phase = touch_.deltaPosition.SqrLength() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
}

void Input::Reset() {
    queue_.clear();
    touch_ = {};
    active_ = ignored_ = false;
    fixedTouch_ = {};
    fixedActive_ = pressedSinceStep_ = releasedSinceStep_ = false;
    joystick_ = {};
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        keyDown_[i] = keyPressedThisFrame_[i] = keyPending_[i] = false;
}

}  // namespace engine
