/*
 * Swims the boss along a straight patrol and steers the marker that stands in for it off screen.
 * Start fixes the two ends, the first heading and the time of a leg; from then on each leg's
 * completion turns the boss and starts the opposite leg. Update works separately from the patrol,
 * reading only positions and visibility each frame to show, place or hide the marker.
 */
#include "game/enemies/Indicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/Enemy.h"

namespace reefbite {

namespace {

bool InView(const engine::GameObject* g, const engine::Camera& cam) {
    return g && g->activeInHierarchy() && cam.viewRect().Contains(g->transform().position().xy());
}

}  // namespace

void Indicator::Start() {
    oriPos = transform().localPosition();
    if (!rd) rd = GetComponent<engine::Renderer>();
    if (!enemy) enemy = GetComponent<Enemy>();
    if (!enemy) {
        engine::Debug::LogError("Indicator " + gameObject()->name + ": no boss fish to drive");
        return;
    }

    // Face the far end of the patrol.
    engine::Vec3 d3 = endPos - transform().localPosition();
    engine::Vec2 d{d3.x, d3.y};
    float angle = 0;
    // A patrol of almost no length has no direction to normalise, so the heading stays 0.
    if (d.Length() > 1e-5f) angle = engine::Vec2::SignedAngle({1, 0}, d.Normalized());
    enemy->last_angle = angle;
    enemy->isRotate = true;
    enemy->Init();

    if (!isMove) return;
    // Follows Init, which prepares the fish's body and with it the animation wrapper used here.
    if (enemy->baseAnim) enemy->baseAnim->SetState(AttackState::Move, true);

    // Both legs take the time measured once here. The legs chain through their completions rather
    // than an endless sequence, so each turn happens exactly at its end of the patrol.
    legTime_ = GetMoveTime(endPos);
    Leg(true);
}

void Indicator::Leg(bool out) {
    mySequence = engine::DOLocalMove(transform(), out ? endPos : oriPos, legTime_)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this, out] {
                         // The turn comes first, so the boss already heads the right way when the
                         // next leg begins.
                         Turn();
                         Leg(!out);
                     });
}

void Indicator::Turn() {
    engine::Debug::Log("Flip");
    if (enemy) enemy->SetAngle(TurnAround(enemy->last_angle));
}

float Indicator::TurnAround(float angle) {
    // Half a turn, with the sign of the step chosen to stay in range: 0 gives 180, 180 gives 0, 45
    // gives -135 and -90 gives 90.
    return angle <= 0 ? angle + 180 : angle - 180;
}

float Indicator::GetMoveTime(engine::Vec3 pos) const {
    // 6 units at speed 1.5 take 4 seconds; a speed of 0 or less gives 0 instead of dividing by it.
    return speed > 0 ? engine::Vec3::Distance(transform().position(), pos) / speed : 0.0f;
}

bool Indicator::IsVisible() const {
    const engine::Camera* cam = engine::Camera::main();
    // Without a camera nothing is off screen.
    if (!cam) return true;
    const engine::GameObject* rdObject = rd && rd->enabled() ? rd->gameObject() : nullptr;
    // A disabled renderer counts as missing. With neither renderer nor label to judge by, the
    // boss's own position decides.
    if (!rdObject && !point) return InView(gameObject(), *cam);
    return InView(rdObject, *cam) || InView(point, *cam);
}

void Indicator::Update() {
    if (!indicator) return;
    // A boss that does not patrol gets no marker, even when off screen.
    if (!IsVisible() && isMove) {
        if (!indicator->activeSelf()) indicator->SetActive(true);
        engine::Physics2D* physics = engine::Physics2D::Current();
        if (!physics || !target) return;
        const engine::Vec2 from = transform().position().xy();
        const engine::Vec2 to = target->transform().position().xy();
        const engine::Vec2 dir = to - from;
        const uint32_t mask = engine::LayerMask::GetMask({CAMERA_ZONE_LAYER});
        if (mask == 0) return;
        // The ray ends at the target. When it meets no zone edge, the marker keeps its last place.
        if (auto hit = physics->Raycast(from, dir.Normalized(), dir.Length(), mask))
            indicator->transform().SetPosition({hit.point.x, hit.point.y, 0});
    } else if (indicator->activeSelf()) {
        indicator->SetActive(false);
    }
}

void Indicator::OnDestroy() {
    if (!enabled()) return;
    // The marker is an object of its own and may have been destroyed before the boss.
    if (indicator && !indicator->isDestroyed()) indicator->SetActive(false);
    mySequence.Kill();
}

}  // namespace reefbite
