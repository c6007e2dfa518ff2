/*
 * Steers the player fish once per physics step. FixedUpdate picks the joystick, drag, touch or
 * dash handler by mode; the handler settles `position`, moves the fish towards it and sets
 * last_angle, and RotatePlayer then eases the body round to that angle. isMove marks a journey
 * under way and holds back a new dash until it ends. isHold keeps one long press from being taken
 * as a new one at each step, and isStop makes the handlers return before they move anything.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnShape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/items/PoolingRipples.h"
#include "game/play/LevelManager.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerScene.h"

namespace reefbite {

using engine::GameObject;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using namespace playerfish;

namespace {

constexpr const char* NO_INTERNET = "Error. Check internet connection!";

}  // namespace

void PlayerMovement::FixedUpdate() {
    const Mode m = CurrentMode();
    if (m == Mode::MoveNight && Canvas()) Canvas()->MoveVision();
    if (IsMoveMode(m)) {
        if (Testing())
            MoveByJoyStick();
        else if (DataGame::GetSteering() == Steering::Drag)
            MoveOnDrag();
        else
            MoveToTouchPosition();
    } else {
        // Without a kept tap the fish is sent to its own last target, which does nothing once it
        // has arrived. Code that places the fish elsewhere in these modes must set `position` too,
        // or the next step starts a dash back.
        Vec3 target = position;
        if (GameObject* kept = keptTap_.get(); kept && CanDashNow()) {
            // Cleared before the check, so a kept tap is used once even when its object has been
            // switched off meanwhile.
            keptTap_ = {};
            if (kept->activeInHierarchy()) target = kept->transform().position();
        }
        MoveToEnemy(target);
    }
    RotatePlayer(false);
}

bool PlayerMovement::CanDashNow() const {
    return !isStop && !isMove && Playing();
}

void PlayerMovement::DashAt(GameObject& tapped) {
    if (!CanDashNow()) {
        keptTap_ = tapped.ref();
        return;
    }
    keptTap_ = {};
    MoveToEnemy(tapped.transform().position());
}

// True means the move is refused. Callers ask before they change `position` or isMove, so a
// refused press leaves the fish's journey as it was.
bool PlayerMovement::RefuseWithoutNetwork() {
    if (engine::Network::IsReachable()) return false;
    if (Canvas()) Canvas()->OpenNoInternet(true);
    engine::Debug::Log(NO_INTERNET);
    return true;
}

void PlayerMovement::StartTravel() {
    isStart = true;
    isMove = true;
    // Only Idle gives way to Move, so an attack animation is not cut short by setting off.
    if (baseAnim && baseAnim->GetState() == AttackState::Idle) baseAnim->SetState(AttackState::Move, true);
    PlayTrail(true);
    if (Sound()) Sound()->PlayBubble(true);
}

void PlayerMovement::HeadTowards(Vec3 target) {
    const Vec2 d = target.xy() - transform().position().xy();
    // So near the target there is no direction to take, and HeadingOf would give 0 and turn the
    // fish right; the old heading stays instead.
    if (d.SqrLength() < ARRIVED_SQR) return;
    last_angle = HeadingOf(d);
    Flip();
}

void PlayerMovement::TravelStep(Vec3 target) {
    const Vec3 here = transform().position();
    const Vec2 d = target.xy() - here.xy();
    if (d.SqrLength() < ARRIVED_SQR) {
        if (isMove) Arrive();
        return;
    }
    const float step = speed * Time::Current().fixedDeltaTime;
    // The last step is cut to the distance left, so the fish cannot overshoot and swing back. At
    // speed 2 and a step of 0.02 s it covers 0.04; with 0.03 left it moves 0.03, and the next call
    // finds it arrived.
    const Vec2 move = d.Length() > step ? d.Normalized() * step : d;
    transform().SetPosition({here.x + move.x, here.y + move.y, here.z});
}

void PlayerMovement::Rest() {
    if (baseAnim && !baseAnim->CheckAttack() && baseAnim->GetState() != AttackState::Idle)
        baseAnim->SetState(AttackState::Idle, true);
    // At rest the fish looks straight left or right, whichever way its body is mirrored.
    last_angle = (body && body->transform().localScale().y < 0) ? 180.0f : 0.0f;
    // Flip keeps the side the fish already had: a heading of 120 left the body mirrored, so it
    // rests at 180.
    Flip();
}

void PlayerMovement::Arrive() {
    Rest();
    // From here CanDashNow can be true again, which lets FixedUpdate use a tap kept during this
    // journey.
    isMove = false;
    PlayTrail(false);
    if (Sound()) Sound()->PlayBubble(false);
}

void PlayerMovement::AfterStart(bool freeMoveHint) {
    // isStart is not lowered here, so after the first journey the two buttons are switched off
    // again at each step.
    if (!isStart) return;
    if (PlayDisplay* c = Canvas()) {
        c->SetButtonEnabled(PlayButton::Home, false);
        c->SetButtonEnabled(PlayButton::Skip, false);
        if (freeMoveHint && c->IsTutorFreeMoveShown()) {
            c->StopTutorFreeMove();
            if (Game() && Game()->levelManage) Game()->levelManage->StartPooling();
        }
    }
}

bool PlayerMovement::CheckTouchUI(Vec2 screenPos, int layerCount) {
    engine::Engine* e = engine::Engine::Current();
    const int hits = (e && e->uiTakesTouch && e->uiTakesTouch(screenPos)) ? 1 : 0;
    // The hit count is 0 or 1, so a layerCount of 0 reports a touch on the UI and 1 or more
    // reports none.
    return hits > layerCount;
}

void PlayerMovement::MoveToTouchPosition() {
    if (isStop) return;
    const bool touching = engine::Input::touchCount() > 0;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::TouchPhase phase = touching ? touch.phase : engine::TouchPhase::Ended;
    const bool pressing = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Stationary;
    if (touching && pressing && Playing() && !CheckTouchUI(touch.position, 0)) {
        // The target is taken when the finger lands and again at the first stationary step, which
        // raises isHold. Later steps of the same press leave it alone until the finger lifts.
        if (!isHold) {
            if (RefuseWithoutNetwork()) return;
            engine::Camera* cam = engine::Camera::main();
            Vec3 target = cam ? cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}) : Vec3{};
            target.z = 0;
            position = target;
            StartTravel();
            position = StopAtPlayZone(target, phase == engine::TouchPhase::Began);
        }
        if (phase == engine::TouchPhase::Stationary) isHold = true;
    }
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) isHold = false;
    HeadTowards(position);
    TravelStep(position);
    AfterStart(true);
}

Vec3 PlayerMovement::StopAtPlayZone(Vec3 target, bool rippleIfFree) {
    const Vec2 from = transform().position().xy();
    const Vec2 d = target.xy() - from;
    const float dist = d.Length();
    const int layer = engine::LayerMask::NameToLayer(PLAY_ZONE_LAYER);
    engine::Physics2D* physics = engine::Physics2D::Current();
    // A zero distance would divide by zero below, and a negative layer cannot be shifted into a
    // mask; in both cases the target stands as given.
    if (layer >= 0 && physics && dist > 1e-6f) {
        const Vec2 dir = d / dist;
        if (engine::RaycastHit2D hit = physics->Raycast(from, dir, dist, 1u << layer)) {
            // With the fish at x 0, a target at x 10 and the edge at x 6, the fish is sent to x
            // 5.5.
            const Vec2 p = hit.point - dir * 0.5f;
            return {p.x, p.y, 0};
        }
    }
    if (rippleIfFree) PlayRipple(target);
    return target;
}

void PlayerMovement::MoveByJoyStick() {
    if (isStop || !Playing()) return;
    const Vec2 v = engine::Input::joystick();
    if (v.SqrLength() < ARRIVED_SQR) {
        if (isMove) Arrive();
    } else {
        StartTravel();
        // Normalized, so the stick gives direction only: a slight push moves the fish as fast as a
        // full one.
        const Vec2 step = v.Normalized() * (speed * Time::Current().fixedDeltaTime);
        Vec3 next = transform().position() + Vec3{step, 0};
        if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Rect area = JoystickArea();
            Vec3 sp = cam->WorldToScreenPoint(next);
            sp.x = engine::Mathf::Clamp(sp.x, area.Min().x, area.Max().x);
            sp.y = engine::Mathf::Clamp(sp.y, area.Min().y, area.Max().y);
            next = cam->ScreenToWorldPoint(sp);
        }
        next.z = 0;
        transform().SetPosition(next);
        // Keeps the travel target on the fish, so no old target is left to pull it away when
        // another handler takes over.
        position = next;
        // Taken from the stick and not from the clamped move, so a fish held at the edge still
        // turns where it is pushed.
        last_angle = HeadingOf(v);
        Flip();
    }
    AfterStart(true);
}

engine::Rect PlayerMovement::JoystickArea() const {
    const Vec2 screen{static_cast<float>(engine::Screen::Current().width),
                      static_cast<float>(engine::Screen::Current().height)};
    // The middle of the view, as the stick has always kept it (15% off each side, 10% off top and
    // bottom) ...
    Vec2 lo{0.15f * screen.x, 0.1f * screen.y}, hi{0.85f * screen.x, 0.9f * screen.y};
    // ... and the whole drawn fish clear of what covers the screen's edges.
    if (const PlayDisplay* display = PlayDisplay::current) {
        const engine::Rect free = display->FreeScreen();
        const Vec2 half = DrawnHalfSize();
        // The tighter limit wins on each side. On a screen 2000 high the view's lower limit is
        // 200; if the free area starts at 300 and half the fish is 50, the limit becomes 350.
        lo = {std::max(lo.x, free.Min().x + half.x), std::max(lo.y, free.Min().y + half.y)};
        hi = {std::min(hi.x, free.Max().x - half.x), std::min(hi.y, free.Max().y - half.y)};
    }
    // A screen too small for the fish: its middle line.
    for (int axis = 0; axis < 2; ++axis) {
        float& a = axis == 0 ? lo.x : lo.y;
        float& b = axis == 0 ? hi.x : hi.y;
        // Limits of 600 and 400 both become 500, so the clamp in MoveByJoyStick never gets a
        // minimum above its maximum.
        if (a > b) a = b = (a + b) * 0.5f;
    }
    return engine::Rect{(lo + hi) * 0.5f, hi - lo};
}

Vec2 PlayerMovement::DrawnHalfSize() const {
    const engine::Camera* cam = engine::Camera::main();
    const engine::GameObject* drawn = body ? body : gameObject();
    const engine::DrawnShape* shape = drawn->GetComponentInChildren<engine::DrawnShape>();
    const auto* drawing = dynamic_cast<const engine::Component*>(shape);
    engine::Rect box;
    // A null shape also makes `drawing` null, so the test order keeps DrawnBounds from being
    // called on null. The zero size then adds no margin in JoystickArea.
    if (!cam || !drawing || !shape->DrawnBounds(box)) return {};
    // The drawn box's corners on screen, about the fish's middle.
    const engine::Affine2 toWorld = drawing->transform().localToWorld();
    const Vec3 middle = cam->WorldToScreenPoint(transform().position());
    Vec2 half{};
    for (const Vec2 corner :
         {box.Min(), box.Max(), Vec2{box.Min().x, box.Max().y}, Vec2{box.Max().x, box.Min().y}}) {
        // All four corners are needed because the body may be turned. Reaching 60 pixels left and
        // 80 right gives a half width of 80, enough for either side.
        const Vec2 w = toWorld.Apply(corner);
        const Vec3 p = cam->WorldToScreenPoint({w.x, w.y, 0});
        half.x = std::max(half.x, std::fabs(p.x - middle.x));
        half.y = std::max(half.y, std::fabs(p.y - middle.y));
    }
    return half;
}

void PlayerMovement::MoveToEnemy(Vec3 enemyPos) {
    if (isStop) return;
    const Vec2 d = enemyPos.xy() - transform().position().xy();
    // A target is accepted only while the fish is at rest. During a dash enemyPos is ignored and
    // the fish goes on to the stored `position`, even if the tapped fish has swum off.
    if (d.SqrLength() >= ARRIVED_SQR && !isMove && Playing()) {
        if (RefuseWithoutNetwork()) return;
        position = enemyPos;
        StartTravel();
    }
    HeadTowards(position);
    TravelStep(position);
    AfterStart(false);
}

void PlayerMovement::MoveOnDrag() {
    if (isStop) return;
    const bool touching = engine::Input::touchCount() > 0;
    const engine::Touch touch = engine::Input::GetTouch(0);
    engine::Camera* cam = engine::Camera::main();
    auto world = [&](Vec2 screen) {
        Vec3 w = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{};
        w.z = 0;
        return w;
    };
    if (touching && Playing() && !CheckTouchUI(touch.position, 0)) {
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Stationary) {
            if (!isHold) {
                if (RefuseWithoutNetwork()) return;
                // Dragging is relative to the finger: with the finger at x 3 and the fish at x 1
                // the offset is 2, so moving the finger to x 4 sends the fish to x 2.
                positionOffset = world(touch.position) - transform().position();
                // A finger put down does not turn the fish: it faces where it already went.
                rotatePos = transform().position();
                isStart = true;
                isMove = true;
            }
            if (touch.phase == engine::TouchPhase::Stationary) isHold = true;
        } else if (touch.phase == engine::TouchPhase::Moved) {
            if (baseAnim && baseAnim->GetState() == AttackState::Idle)
                baseAnim->SetState(AttackState::Move, true);
            Vec3 p = world(touch.position) - positionOffset;
            rotatePos = {p.x, p.y, 0};
            if (cam) {
                Vec3 vp = cam->WorldToViewportPoint(p);
                const bool outY = vp.y < 0.1f || vp.y > 0.9f;
                const float cx = engine::Mathf::Clamp(vp.x, 0.2f, 0.8f);
                const bool clampedX = cx != vp.x;
                vp.x = cx;
                vp.y = engine::Mathf::Clamp(vp.y, 0.1f, 0.9f);
                if (clampedX || outY) {
                    // Measured afresh at the limit, so when the finger turns back the fish follows
                    // at once instead of waiting for the overrun to be undone.
                    positionOffset = world(touch.position) - transform().position();
                } else {
                    isMove = true;
                }
                p = cam->ViewportToWorldPoint(vp);
            }
            position = {p.x, p.y, 0};
        }
    }
    // Lifting the finger does not halt the fish: TravelStep below still carries it to `position`,
    // and Rest takes over there because isMove is already false.
    if (!touching) {
        isHold = false;
        isMove = false;
    }
    HeadTowards(rotatePos);
    const Vec2 d = position.xy() - transform().position().xy();
    if (d.SqrLength() < ARRIVED_SQR && !isMove) {
        Rest();
    } else {
        TravelStep(position);
    }
    AfterStart(true);
}

void PlayerMovement::Flip() {
    facingRight = last_angle >= -90.0f && last_angle <= 90.0f;
    if (!body) return;
    Vec3 s = body->transform().localScale();
    // The body is rotated to its heading, so one heading left would hang upside down without this
    // mirror. Taking fabs first lets repeated calls keep the sign, which Rest reads back as the
    // side faced.
    s.y = facingRight ? std::fabs(s.y) : -std::fabs(s.y);
    body->transform().SetLocalScale(s);
}

void PlayerMovement::RotatePlayer(bool) {
    if (!body) return;
    engine::Transform& t = body->transform();
    const float cur = t.localRotation();
    // Each step closes a share of the angle left: 0.02 s gives 0.3, so from 170 to -170 the short
    // way is 20 and the body turns by 6. The cap at 1 prevents overshoot on long steps.
    const float k = std::min(1.0f, Time::Current().fixedDeltaTime * 15.0f);
    t.SetLocalRotation(cur + engine::Mathf::DeltaAngle(cur, last_angle) * k);
}

void PlayerMovement::PlayRipple(Vec3 at) {
    GameObject* ripple = PoolingRipples::instance ? PoolingRipples::instance->GetPooledRipple() : nullptr;
    PlayEffectAt(ripple, {at.x, at.y, 0}, {1, 1, 1});
}

}  // namespace reefbite
