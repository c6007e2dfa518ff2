/*
 * Carries a scroll from floating pickup, through its power, to ready for reuse. EatScroll stores
 * the fish in owner_, starts the power that scrollType selects and switches the collider off,
 * which is what marks the scroll as eaten. A timed power is then ended by the countDownTime
 * routine, a turn power by CountDownTurn and the black strike by its own routine. All of these
 * finish in EndPower, which deactivates the scroll and restores its icon, so whatever the fish was
 * given has to be switched off before that call.
 */
#include "game/items/MagicScrollItem.h"

#include <string>

#include "audio/MusicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/time/Time.h"
#include "game/enemies/Enemy.h"
#include "game/items/PoolingLightning.h"
#include "game/play/GameManager.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite {

using engine::GameObject;

namespace {

MusicsManager* Sound() {
    return MusicsManager::instance;
}

// The shield blinks through its last seconds.
constexpr float BLINK_FROM = 2;
constexpr float BLINK_ALPHA = 0.1f;
// One leg of the blink: 0.25 seconds down to the low alpha and 0.25 back, so the last 2 seconds
// hold about four blinks.
constexpr float BLINK_TIME = 0.25f;
// Play pauses this long while the lightning charges.
constexpr double CHARGE_TIME = 0.5;
constexpr float BURN_SCALE = 1.4f;

}  // namespace

// The reference is resolved at the moment of the hit, and a fish that is gone is skipped. With 10
// points and damage 4 the fish is left with 6; with 3 points it is set to -1.
void DamagedEnemy::DamageEnemy() const {
    if (Enemy* e = enemy.get()) e->SetPoint(e->point - damage, true);
}

// --- lifecycle ---------------------------------------------------------------------------------

void MagicScrollItem::Awake() {
    ItemInGame::Awake();
    GameObject* self = gameObject();
    collider_ = GetComponent<engine::Collider2D>();
    // Children are looked up by name only for the fields still unset, so an icon or glow assigned
    // beforehand is kept.
    if (!scrollIcon)
        if (GameObject* icon = self->Find("Icon")) scrollIcon = icon->GetComponent<engine::SpriteRenderer>();
    if (!blackVfx) blackVfx = self->Find("GlowBlack");
    if (!blueVfx) blueVfx = self->Find("GlowBlue");
    if (!redVfx) redVfx = self->Find("GlowRed");
    if (!yellowVfx) yellowVfx = self->Find("GlowYellow");
}

// Reads scrollType on each activation, so the type has to be set before the scroll is activated.
// OnDisable hides the glow of the type it finds then; a type changed in between would leave the
// first glow on.
void MagicScrollItem::OnEnable() {
    if (GameObject* vfx = Vfx(scrollType)) vfx->SetActive(true);
    if (!scrollIcon) return;
    struct Look {
        const engine::Mesh& icon;
        engine::Color tint;
    };
    // Look holds a reference to the mesh, which is one of the scroll's own members and so outlives
    // this local. A type that is not black, blue or red falls through to the yellow look.
    const Look look = scrollType == ScrollType::Black  ? Look{blackScroll, blackMat}
                      : scrollType == ScrollType::Blue ? Look{blueScroll, blueMat}
                      : scrollType == ScrollType::Red  ? Look{redScroll, redMat}
                                                       : Look{yellowScroll, yellowMat};
    scrollIcon->SetMesh(look.icon);
    scrollIcon->color = look.tint;
}

void MagicScrollItem::OnDisable() {
    if (GameObject* vfx = Vfx(scrollType)) vfx->SetActive(false);
}

void MagicScrollItem::OnDestroy() {
    // The blink loops without end and acts on the fish's shield, not on the scroll, so it has to
    // be stopped here by hand.
    if (fadeShield.IsActive()) fadeShield.Kill(false);
    // The light circle belongs to the display, which outlives the level: leave it at its own size.
    if (lightTween_.IsActive()) {
        lightTween_.Kill(false);
        if (PlayDisplay* ui = PlayDisplay::current)
            if (GameObject* vision = ui->visionObject()) vision->transform().SetLocalScale({1, 1, 1});
    }
}

void MagicScrollItem::OnTriggerExit2D(engine::Collider2D* other) {
    // An eaten scroll has its collider off and fails the IsFloating test: it must stay active off
    // camera until EndPower retires it.
    if (!other || !other->gameObject()->CompareTag("CameraZone") || !IsFloating()) return;
    engine::Debug::Log("Deactive");
    gameObject()->SetActive(false);
}

GameObject* MagicScrollItem::Vfx(ScrollType type) const {
    switch (type) {
        case ScrollType::Black:
            return blackVfx;
        case ScrollType::Blue:
            return blueVfx;
        case ScrollType::Red:
            return redVfx;
        case ScrollType::Yellow:
            return yellowVfx;
    }
    return nullptr;
}

bool MagicScrollItem::IsTurnPower() const {
    return (scrollType == ScrollType::Blue && shield.duration == Duration::Turns) ||
           (scrollType == ScrollType::Red && carnage.duration == Duration::Turns);
}

// The collider doubles as the eaten flag. A scroll with no collider counts as floating.
bool MagicScrollItem::IsFloating() const {
    return !collider_ || collider_->enabled();
}

// Prefers the fish recorded when the scroll was eaten; `player` is the fallback when there is no
// such fish. Callers must still handle null.
PlayerController* MagicScrollItem::Owner() const {
    if (PlayerController* p = owner_.get()) return p;
    return player.get();
}

// --- reuse -------------------------------------------------------------------------------------

void MagicScrollItem::Init() {
    StopCountDownTime();
}

// Resets the scroll itself: the countdown is stopped first so that it cannot reach EndPower later,
// during the next use. A shield or rage already given to the fish is not taken back here.
void MagicScrollItem::StopCountDownTime() {
    StopCoroutine(countDownTimeIE);
    powerOn_ = false;
    if (collider_) collider_->SetEnabled(true);
    gameObject()->SetActive(false);
    ShowIcon();
}

void MagicScrollItem::ShowIcon() {
    if (!scrollIcon) return;
    // A power can end before the 0.5 second burn does. Without stopping the burn and the fade, the
    // burn's completion would hide the icon again on a scroll made ready for reuse.
    if (burnTween_.IsActive()) burnTween_.Kill(false);
    engine::DOKill(*scrollIcon);
    GameObject* icon = scrollIcon->gameObject();
    icon->transform().SetLocalScale({1, 1, 1});
    scrollIcon->color.a = 1;
    icon->SetActive(true);
}

void MagicScrollItem::PlayBurnedAnim() {
    if (!scrollIcon) return;
    engine::Transform& icon = scrollIcon->gameObject()->transform();
    engine::DOFade(*scrollIcon, 0, BURN_TIME);
    // The callback holds a reference instead of `this`, as the scroll may be gone when the burn
    // completes. It hides the glow too, so a burnt scroll shows nothing while its power runs on.
    burnTween_ = engine::DOScale(icon, BURN_SCALE, BURN_TIME).OnComplete([self = ref<MagicScrollItem>()] {
        MagicScrollItem* s = self.get();
        if (!s || !s->scrollIcon) return;
        s->scrollIcon->gameObject()->SetActive(false);
        if (GameObject* vfx = s->Vfx(s->scrollType)) vfx->SetActive(false);
    });
}

void MagicScrollItem::EndPower() {
    powerOn_ = false;
    // The fish may have touched another scroll since; its `scroll` is cleared only if it still
    // points to this one.
    if (PlayerController* p = player.get(); p && p->scroll.get() == this) p->scroll.reset();
    if (collider_) collider_->SetEnabled(true);
    gameObject()->SetActive(false);
    ShowIcon();
}

// --- powers ------------------------------------------------------------------------------------

void MagicScrollItem::EatScroll() {
    if (!IsFloating()) return;
    // Fixed now because `player` can change while the power runs, and the shield or rage must be
    // taken from the fish that got it.
    if (PlayerController* p = player.get()) owner_ = p->ref<PlayerController>();
    powerOn_ = true;
    switch (scrollType) {
        case ScrollType::Black:
            DamageEnemies();
            break;
        case ScrollType::Blue:
            PlayerShield(true);
            StartCountDown();
            break;
        case ScrollType::Red:
            SetCarnage(true);
            StartCountDown();
            break;
        case ScrollType::Yellow:
            SetLight(true);
            StartCountDown();
            break;
    }
    // From here on IsFloating is false, so a second call returns at the top and cannot start the
    // power twice.
    if (collider_) collider_->SetEnabled(false);
    PlayBurnedAnim();
}

void MagicScrollItem::PlayerShield(bool shieldUp) {
    if (Sound()) {
        if (shieldUp)
            Sound()->PlayShieldUp(true);
        else
            Sound()->PlayShieldDown(true);
    }
    if (PlayerController* p = Owner()) p->ShieldUp(shieldUp);
    shield.isShield = shieldUp;
}

void MagicScrollItem::SetCarnage(bool isCarnage) {
    if (isCarnage && Sound()) Sound()->PlayRage(true);
    carnage.isCarnage = isCarnage;
    if (PlayerController* p = Owner()) {
        p->isCarnage = isCarnage;
        p->PlayCarnageVfx(isCarnage);
    }
}

void MagicScrollItem::SetLight(bool isLight) {
    if (isLight && Sound()) Sound()->PlayLightUp(true);
    PlayDisplay* ui = PlayDisplay::current;
    GameObject* vision = ui ? ui->visionObject() : nullptr;
    if (!vision) return;
    if (lightTween_.IsActive()) lightTween_.Kill(false);
    // The circle and the countdown run side by side. With lightTime 5 the circle grows for 1
    // second, finds about 4 seconds left and shrinks over those, arriving at scale 1 about when
    // the power ends. A lightTime used up during the growth gives 0, an immediate return.
    lightTween_ = engine::DOScale(vision->transform(), LIGHT_SCALE, LIGHT_GROW_TIME)
                      .OnComplete([self = ref<MagicScrollItem>(), v = vision->ref()] {
                          GameObject* circle = v.get();
                          if (!circle) return;
                          MagicScrollItem* s = self.get();
                          // The circle shrinks back over the light time still left.
                          const float left = s && s->lightTime > 0 ? s->lightTime : 0.0f;
                          engine::TweenRef back =
                              engine::DOScale(circle->transform(), 1, left).SetEase(engine::Ease::InFlash);
                          if (s) s->lightTween_ = back;
                      });
}

void MagicScrollItem::StartCountDown() {
    // Turn powers start no routine; they wait for CountDownTurn. Black is not timed either, as its
    // strike routine ends it.
    const bool timed = scrollType == ScrollType::Yellow ||
                       (scrollType == ScrollType::Red && carnage.duration == Duration::Time) ||
                       (scrollType == ScrollType::Blue && shield.duration == Duration::Time);
    if (timed) CountDownTime();
}

void MagicScrollItem::CountDownTime() {
    // Two routines at once would both subtract the frame time and use up the power twice as fast.
    StopCoroutine(countDownTimeIE);
    countDownTimeIE = StartCoroutine(countDownTime());
}

engine::Routine MagicScrollItem::countDownTime() {
    engine::Debug::Log("CountDown");
    fadeShield = {};
    switch (scrollType) {
        case ScrollType::Blue: {
            // Each power counts the game seconds that pass after it starts, at any frame rate.
            while (shield.time >= 0) {
                co_await engine::NextFrame();
                shield.time -= engine::Time::Current().deltaTime;
                PlayerController* p = Owner();
                // The fish is looked up again every frame, as it may vanish between frames. The
                // IsActive test keeps a running blink from being started anew each frame.
                if (shield.time < BLINK_FROM && !fadeShield.IsActive() && p && p->shield)
                    if (auto* r = p->shield->GetComponent<engine::Renderer>())
                        fadeShield =
                            engine::DOFade(*r, BLINK_ALPHA, BLINK_TIME).SetLoops(-1, engine::LoopType::Yoyo);
            }
            if (fadeShield.IsActive()) fadeShield.Kill(false);
            PlayerShield(false);
            // Stopping the blink can leave the shield at any alpha between full and 0.1, so the
            // colour is put back for the next shield.
            if (PlayerController* p = Owner(); p && p->shield)
                if (auto* r = p->shield->GetComponent<engine::Renderer>()) r->color = engine::Color::White();
            break;
        }
        case ScrollType::Red:
            while (carnage.time >= 0) {
                co_await engine::NextFrame();
                carnage.time -= engine::Time::Current().deltaTime;
            }
            SetCarnage(false);
            break;
        case ScrollType::Yellow:
            // The light circle is already on its way back (SetLight).
            while (lightTime >= 0) {
                co_await engine::NextFrame();
                lightTime -= engine::Time::Current().deltaTime;
            }
            break;
        case ScrollType::Black:
            break;
    }
    EndPower();
}

// Does not check the duration or whether the power is on, so callers should test IsTurnPower
// first: a timed shield with turns at 0 would end on the first call.
void MagicScrollItem::CountDownTurn() {
    bool ended = false;
    auto count = [&ended](int32_t& turns) {
        // With turns at 3, the first two calls leave 2 and 1, and the third sets 0 and ends the
        // power. A count already at 0 or below ends it at once.
        if (turns > 1) {
            --turns;
            return;
        }
        if (turns == 1) turns = 0;
        ended = true;
    };
    switch (scrollType) {
        case ScrollType::Red:
            count(carnage.turns);
            if (ended) SetCarnage(false);
            break;
        case ScrollType::Blue:
            count(shield.turns);
            if (ended) PlayerShield(false);
            break;
        default:
            break;
    }
    if (ended) EndPower();
}

void MagicScrollItem::DamageEnemies() {
    StopCoroutine(blackIE_);
    blackIE_ = StartCoroutine(damageEnemies());
}

engine::Routine MagicScrollItem::damageEnemies() {
    // Taken before the waits, so the ball and every bolt start from the same point.
    const engine::Vec3 from = transform().position();
    ChargeLightning(from);
    if (Sound()) Sound()->PlayBlackScrollCharge(true);
    if (GameManager* game = GameManager::instance) game->SetPlay(false);
    if (PlayerController* p = Owner()) p->isStop = true;
    co_await engine::WaitForSeconds(CHARGE_TIME);

    if (Sound()) Sound()->PlayBlackScrollHit(true);
    // The loop is suspended between strikes, so damagedEnemies must not gain or lose entries until
    // it is done.
    for (const DamagedEnemy& d : damagedEnemies) {
        Enemy* e = d.enemy.get();
        if (!e || !e->gameObject()->activeInHierarchy()) continue;
        // The bolt is aimed before the damage is dealt, while the fish is still known to be
        // active.
        Strike(from, e->transform().position());
        d.DamageEnemy();
        co_await engine::NextFrame();
    }
    // Undoes the two stops set before the charge; an exit added in between would have to release
    // both, or play would stay paused.
    if (PlayerController* p = Owner()) p->isStop = false;
    if (GameManager* game = GameManager::instance) game->SetPlay(true);
    EndPower();
}

void MagicScrollItem::ChargeLightning(engine::Vec3 at) {
    PoolingLightning* pool = PoolingLightning::instance;
    GameObject* ball = pool ? pool->GetPooledLightBall() : nullptr;
    if (!ball) return;
    ball->transform().SetRotation(0);
    ball->transform().SetPosition(at);
    ball->SetActive(true);
}

void MagicScrollItem::Strike(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec2 d = (to - from).xy();
    const float angle = engine::Vec2::SignedAngle({1, 0}, d);
    engine::Debug::Log(std::to_string(angle));
    PoolingLightning* pool = PoolingLightning::instance;
    GameObject* bolt = pool ? pool->GetPooledLightning() : nullptr;
    // Only the picture is lost when no bolt is free; damageEnemies still deals the damage.
    if (!bolt) return;
    // The bolt is drawn 2 units long across its centre: stretched by half the distance and set
    // halfway, it runs from the scroll to the fish.
    engine::Transform& t = bolt->transform();
    t.SetRotation(0);
    t.SetPosition((from + to) * 0.5f);
    t.SetLocalScale({1, d.Length() / 2, 1});
    // The angle is measured from the x axis, but the bolt is stretched along y, hence the 90
    // degrees. For a fish 4 units straight up, the angle is 90, the rotation 0 and the y scale 2.
    t.SetRotation(angle - 90);
    bolt->SetActive(true);
}

}  // namespace reefbite
