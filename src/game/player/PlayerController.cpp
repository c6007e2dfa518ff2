#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/anim/SkeletonPartsRenderer.h"
#include "engine/anim/SkeletonRenderSeparator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/time/Time.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/Enemy.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/items/MagicScrollItem.h"
#include "game/items/PearlItem.h"
#include "game/items/PoolingPoint.h"
#include "game/items/PoolingRipples.h"
#include "game/items/PoolingVfxEat.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/play/Pooling.h"
#include "sdk/SdkTimeline.h"
#include "services/ads/MaxAdsClient.h"
#include "shop/ShopCatalogue.h"
#include "ui/CanvasManager.h"

namespace reefbite {

using engine::GameObject;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float ARRIVED_SQR = 1e-10f;
constexpr const char* NO_INTERNET = "Error. Check internet connection!";

GameManager* Game() { return GameManager::instance; }
CanvasManager* Canvas() { return CanvasManager::instance; }
MusicsManager* Sound() { return MusicsManager::instance; }
bool Testing() { return DataGame::GetGameMode() == GameMode::Testing; }
bool Normal() { return DataGame::GetGameMode() == GameMode::Normal; }

Mode CurrentMode() { return Game() ? Game()->mode : Mode::Stay; }
bool Playing() { return Game() ? Game()->isPlay : true; }
bool IsCarnage(Mode m) { return m == Mode::StayCarnage || m == Mode::MoveCarnage; }

/// Heading in degrees from the +x axis toward `d`; 0 when `d` is too short to have a direction.
float HeadingOf(Vec2 d) {
    if (d.SqrLength() < ARRIVED_SQR) return 0;
    return Vec2::SignedAngle({1, 0}, d.Normalized());
}

void SetTimeScale(float t) {
    if (Game()) Game()->SetTimeScale(t);
}

bool IsLastFixedFish() { return Game() && Game()->enemyCount + 1 == Game()->GetEnemyMax(); }

/// Whether an effect object is showing: its particles emit, or, without particles, it is active.
bool EffectPlaying(GameObject* fx) {
    if (!fx->activeInHierarchy()) return false;
    auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>();
    return !ps || ps->isPlaying();
}

/// Shows an effect object (activating it and playing its particles) or stops its emission.
void PlayEffect(GameObject* fx, bool play) {
    if (!fx) return;
    if (play) {
        if (EffectPlaying(fx)) return;
        fx->SetActive(true);
        for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
    } else if (EffectPlaying(fx)) {
        for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop();
    }
}

void SetInteractable(ButtonState& b, bool on) { b.interactable = on; }

/// The camera that moves: the follow camera while it is on, else the main camera.
engine::Transform* CameraNode() {
    if (Game() && Game()->virtualCamera && Game()->virtualCamera->gameObject()->activeInHierarchy())
        return &Game()->virtualCamera->transform();
    return engine::Camera::main() ? &engine::Camera::main()->transform() : nullptr;
}

/// The draw that decides whether meeting the last fish of a stay level turns into a fight.
bool FightDrawn(float chance) {
    const float r = engine::Random::Range(0.0f, 1.0f);
    engine::Debug::Log("Fight rate: " + std::to_string(r));
    return r <= chance;
}

}  // namespace

const std::vector<int>& PlayerController::DefaultScale() { return DEFAULT_POINT_SCALE; }

PlayerController::PlayerController() : pointScale(DefaultScale()), skinScale(DefaultScale()) {}

// --- saturating points ------------------------------------------------------------------------

int PlayerController::TruncatePoints(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);  // toward zero
}

int PlayerController::SaturatingAdd(int a, int b) {
    return TruncatePoints(static_cast<double>(a) + static_cast<double>(b));
}

int PlayerController::SaturatingMul(int a, double coef) { return TruncatePoints(static_cast<double>(a) * coef); }

// --- lifecycle --------------------------------------------------------------------------------

void PlayerController::Awake() {
    isScale = isMove = isStop = isStart = isRevive = false;
    oriScale = transform().lossyScale().x;
    curScale = oriScale;
    instance = this;
    GameObject* self = gameObject();
    // Anchors the level builder did not wire are found by their names.
    if (!body) body = self->Find("Body");
    if (!bodyTrail) bodyTrail = self->Find("BodyTrail");
    if (!textPoint) textPoint = self->Find("TextPoint");
    if (!shield) shield = self->Find("Shield");
    if (!poofFx) poofFx = self->Find("PoofFx");
    if (!vfxEvolve) vfxEvolve = self->Find("VfxEvolve");
    if (!vfxCarnage) vfxCarnage = self->Find("VfxCarnage");
    // The label node carries the text that shows the points; a template without one gets a plain one.
    if (textPoint && !textPoint->GetComponent<engine::TextLabel>()) {
        auto* label = textPoint->AddComponent<engine::TextLabel>();
        label->SetSortingLayer("Player");  // above every fish body, its own included
        label->sortingOrder = 10;
    }
    if (body && body->childCount() > 1) BindSkin(body->GetChild(1));
    else if (!baseAnim) baseAnim = GetComponentInChildren<BaseAnimSpine>(true);
    if (bodyTrail && bodyTrail->childCount() > 0) trail = bodyTrail->GetChild(0)->ref();
    position = transform().position();
    oriSpeed = speed;  // Start takes it again; a resize before the first frame must not lose the speed
}

void PlayerController::OnEnable() {
    // The play timer (StartTimeCount) starts here once the timer screen exists.
}

void PlayerController::Start() {
    InitTrail(trailNum);
    oriSpeed = speed;
}

void PlayerController::OnDestroy() {
    if (GameObject* d = deadVfx.get()) engine::Destroy(d);
    if (instance == this) instance = nullptr;
}

// --- points and growth ------------------------------------------------------------------------

void PlayerController::SetPoint(double value, float time, bool isPlayEvolve, SetPointType type) {
    if (!(value > 0)) {
        if (Canvas()) Canvas()->AnimHungerDead();
        return;
    }
    const int p = TruncatePoints(value);
    GetScale(p, time);
    GetEvolve(p, isPlayEvolve);
    SetTextPoint(p, type);
    point = p;
    if (Testing()) {
        DataGame::SetHighestScore(curSkinScale);
        if (Canvas()) Canvas()->SetCustomText(true, "Highest level: " + std::to_string(DataGame::GetHighestScore()));
    }
    floatPoint = static_cast<float>(std::min(value, static_cast<double>(INT_MAX)));
    if (Game() && Game()->miniMode == MiniMode::Classic2 && Game()->levelManage) {
        LevelManager* lm = Game()->levelManage;
        lm->currentPoint = p;
        if (Canvas()) Canvas()->SetLevelStats2(lm->targetPoint, p);
    }
}

void PlayerController::SetInitPoint(float time) {
    SetPoint(static_cast<double>(point), time, false, SetPointType::None);
    SetCanvasSkinScale(true);
    GetEvolve(point, false);
    Init(false);
}

void PlayerController::GetScale(int value, float time) {
    if (scaleTween.IsActive()) scaleTween.Kill(false);
    curScale = oriScale;
    speed = oriSpeed;
    float zoom = 5;
    const bool testing = Testing();
    for (int threshold : pointScale) {
        if (value < threshold) break;
        curScale *= 1.15f;
        if (Normal()) zoom *= 1.075f;
        if (testing) {
            zoom *= 1.1f;
            speed *= 1.05f;
        }
    }
    const int k = Enemy::StepsReached(skinScale, value);
    if (testing && k != curSkinScale) {
        curSkinScale = k;
        InitSkin();
        if (baseAnim) baseAnim->Init();
        InitHat(-1);
        PlayEvolveVfx(true);
        if (Sound()) Sound()->PlayEvolve(true);
    }
    if (time <= 0) transform().SetLocalScale({curScale, curScale, curScale});
    else scaleTween = engine::DOScale(transform(), curScale, time);
    if (Game()) Game()->ScaleCam(zoom, time);
}

void PlayerController::ScaleUp() {
    if (isScale) return;
    isScale = true;
    if (Canvas()) Canvas()->PlayAnimKillBoss();
    if (scaleTween.IsActive()) scaleTween.Kill(false);
    oriScale *= 1.2f;
    GetScale(point, 0.5f);
}

void PlayerController::SetPointScale() {
    if (!Game() || !Game()->levelManage || !Game()->levelManage->isSetEvolve) return;
    pointScale = Game()->levelManage->pointScale;
    skinScale = Game()->levelManage->skinScale;
}

int PlayerController::EvolveStage(const std::vector<int>& table, int value, int skinCount) {
    const int n = static_cast<int>(table.size());
    if (n == 0) return -1;
    int i = 1;
    while (i < n && value >= table[i - 1]) ++i;
    const int stage = static_cast<int>(static_cast<double>(i) / n * skinCount);
    return std::min(stage, 3);
}

void PlayerController::GetEvolve(int value, bool isPlayEvolve) {
    const int skins = baseAnim ? baseAnim->GetNumberSkinInData() : 0;
    const int stage = EvolveStage(pointScale, value, skins);
    if (stage < 0) return;
    if (stage == 0) {
        if (baseAnim) baseAnim->SetNewSkinSkeelekton(1);
        curEvolve = 1;
        return;
    }
    if (isPlayEvolve && stage > curEvolve) {
        curEvolve = stage;
        if (Sound()) Sound()->PlayEvolve(true);
        PlayEvolveVfx(true);
    }
    if (baseAnim) baseAnim->SetNewSkinSkeelekton(stage);
}

void PlayerController::SetCanvasSkinScale(bool isFirstTime) {
    const int level = curSkinScale;
    const int n = static_cast<int>(skinScale.size());
    const int cur = (level <= 0 || level - 1 >= n) ? (level <= 0 ? 0 : skinScale.back()) : skinScale[level - 1];
    const int next = (level >= 0 && level < n) ? skinScale[level] : INT_MAX;
    if (Canvas()) Canvas()->SetLevelProgress(isFirstTime ? 0.0f : floatPoint, cur, next, level);
}

void PlayerController::PlayEvolveVfx(bool isPlay) { PlayEffect(vfxEvolve, isPlay); }

int PlayerController::GetSkinScale(int step) const {
    const int n = static_cast<int>(skinScale.size());
    if (step <= 0 || n == 0) return 1;
    if (step >= n) return skinScale.back();
    return skinScale[step - 1];
}

std::string PlayerController::LabelText(int value) const {
    if (Normal()) return std::to_string(value);
    if (Testing()) return "Level " + std::to_string(curSkinScale);
    return textPointText_;
}

void PlayerController::SetLabel(const std::string& text) {
    textPointText_ = text;
    if (textPoint)
        if (auto* label = textPoint->GetComponent<engine::TextLabel>()) label->SetText(text);
}

void PlayerController::BumpLabel(float time, std::function<void()> atPeak) {
    if (!textPoint) {
        if (atPeak) atPeak();
        return;
    }
    engine::Transform& t = textPoint->transform();
    engine::DOScale(t, t.localScale().x * 1.2f, time).OnComplete([this, time, atPeak] {
        if (atPeak) atPeak();
        engine::Transform& lt = textPoint->transform();
        engine::DOScale(lt, lt.localScale().x / 1.2f, time);
    });
}

namespace {

/// Shows a pooled effect at `at` with `scale` (nothing when the pool had none to lend). An effect
/// still in use starts again.
void PlayEffectAt(GameObject* fx, Vec3 at, Vec3 scale) {
    if (!fx) return;
    fx->transform().SetPosition(at);
    fx->transform().SetLocalScale(scale);
    fx->SetActive(false);
    fx->SetActive(true);
}

/// The bigger of two fishes' local scales by x; `first` when equal.
Vec3 BiggerScale(const engine::Transform& first, const engine::Transform& second) {
    return second.localScale().x > first.localScale().x ? second.localScale() : first.localScale();
}

/// The gain flies from beside the points label into it (a pooled point label), for 0.5 s.
void FlyGain(PlayerController& fish) {
    GameObject* label = fish.textPoint;
    GameObject* gain = PoolingPoint::instance ? PoolingPoint::instance->GetPooledPoint() : nullptr;
    if (!label || !gain) return;
    if (auto* text = gain->GetComponent<engine::TextLabel>()) {
        if (auto* own = label->GetComponent<engine::TextLabel>()) text->style.fontSize = own->style.fontSize;
        text->SetText(fish.GetGainText());
    }
    const Vec3 at = label->transform().position();
    engine::DOKill(gain->transform());
    gain->transform().SetPosition(at + Vec3{0.4f, 0, 0});
    gain->transform().SetLocalScale({fish.curScale, fish.curScale, 1});
    gain->SetActive(true);
    auto landed = [ref = gain->ref()] {
        if (GameObject* g = ref.get()) g->SetActive(false);
    };
    engine::DOMoveX(gain->transform(), at.x, 0.5f).SetEase(engine::Ease::InBack).OnComplete(landed);
}

/// A pooled slash strikes over the points label.
void ShowSlash(const PlayerController& fish) {
    GameObject* label = fish.textPoint;
    GameObject* slash = PoolingPoint::instance ? PoolingPoint::instance->GetPooledSlash() : nullptr;
    const float k = fish.curScale;
    if (label) PlayEffectAt(slash, label->transform().position(), {k, k, k});
}

}  // namespace

void PlayerController::SetTextPoint(int value, SetPointType type) {
    const std::string text = LabelText(value);
    switch (type) {
        case SetPointType::None:
            SetLabel(text);
            break;
        case SetPointType::Add:
            // The gain (a loss shows with its minus sign) flies into the label for 0.5 s; the label
            // changes when it lands.
            gainText_ = std::to_string(static_cast<long long>(value) - point);
            FlyGain(*this);
            engine::DOTween::Delay(0.5f).SetTarget(this, gameObject()->token()).OnComplete([this, text] {
                SetLabel(text);
                BumpLabel(0.1f);
            });
            break;
        case SetPointType::Slash:
            // The label swells, the slash strikes, and the new value shows as it shrinks back.
            BumpLabel(0.1f, [this, text] {
                ShowSlash(*this);
                SetLabel(text);
            });
            break;
    }
}

// --- movement and input -----------------------------------------------------------------------

void PlayerController::FixedUpdate() {
    const Mode m = CurrentMode();
    if (m == Mode::MoveNight && Canvas()) Canvas()->MoveVision();
    if (IsMoveMode(m)) {
        if (Testing()) MoveByJoyStick();
        else MoveToTouchPosition();
    } else {
        MoveToEnemy(position);
    }
    RotatePlayer(false);
}

bool PlayerController::RefuseWithoutNetwork() {
    if (engine::Network::IsReachable()) return false;
    if (Canvas()) Canvas()->OpenNoInternet(true);
    engine::Debug::Log(NO_INTERNET);
    return true;
}

void PlayerController::StartTravel() {
    isStart = true;
    isMove = true;
    if (baseAnim && baseAnim->GetState() == AttackState::Idle) baseAnim->SetState(AttackState::Move, true);
    PlayTrail(true);
    if (Sound()) Sound()->PlayBubble(true);
}

void PlayerController::HeadTowards(Vec3 target) {
    const Vec2 d = target.xy() - transform().position().xy();
    if (d.SqrLength() < ARRIVED_SQR) return;
    last_angle = HeadingOf(d);
    Flip();
}

void PlayerController::TravelStep(Vec3 target) {
    const Vec3 here = transform().position();
    const Vec2 d = target.xy() - here.xy();
    if (d.SqrLength() < ARRIVED_SQR) {
        if (isMove) Arrive();
        return;
    }
    const float step = speed * Time::fixedDeltaTime;
    const Vec2 move = d.Length() > step ? d.Normalized() * step : d;
    transform().SetPosition({here.x + move.x, here.y + move.y, here.z});
}

void PlayerController::Rest() {
    if (baseAnim && !baseAnim->CheckAttack() && baseAnim->GetState() != AttackState::Idle)
        baseAnim->SetState(AttackState::Idle, true);
    // At rest the fish looks straight left or right, whichever way its body is mirrored.
    last_angle = (body && body->transform().localScale().y < 0) ? 180.0f : 0.0f;
    Flip();
}

void PlayerController::Arrive() {
    Rest();
    isMove = false;
    PlayTrail(false);
    if (Sound()) Sound()->PlayBubble(false);
}

void PlayerController::AfterStart(bool freeMoveHint) {
    if (!isStart) return;
    if (CanvasManager* c = Canvas()) {
        SetInteractable(c->btnHome, false);
        SetInteractable(c->btnSkip, false);
        if (freeMoveHint && c->tutorFreeMove) {
            c->StopTutorFreeMove();
            if (Game() && Game()->levelManage) Game()->levelManage->StartPooling();
        }
    }
}

bool PlayerController::CheckTouchUI(Vec2 screenPos, int layerCount) {
    engine::Engine* e = engine::Engine::Current();
    const int hits = (e && e->uiTakesTouch && e->uiTakesTouch(screenPos)) ? 1 : 0;
    return hits > layerCount;
}

void PlayerController::MoveToTouchPosition() {
    if (isStop) return;
    const bool touching = engine::Input::touchCount() > 0;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::TouchPhase phase = touching ? touch.phase : engine::TouchPhase::Ended;
    const bool pressing = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Stationary;
    if (touching && pressing && Playing() && !CheckTouchUI(touch.position, 0)) {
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

Vec3 PlayerController::StopAtPlayZone(Vec3 target, bool rippleIfFree) {
    const Vec2 from = transform().position().xy();
    const Vec2 d = target.xy() - from;
    const float dist = d.Length();
    const int layer = engine::LayerMask::NameToLayer(PLAY_ZONE_LAYER);
    engine::Physics2D* physics = engine::Physics2D::Current();
    if (layer >= 0 && physics && dist > 1e-6f) {
        const Vec2 dir = d / dist;
        if (engine::RaycastHit2D hit = physics->Raycast(from, dir, dist, 1u << layer)) {
            const Vec2 p = hit.point - dir * 0.5f;
            return {p.x, p.y, 0};
        }
    }
    if (rippleIfFree) PlayRipple(target);
    return target;
}

void PlayerController::MoveByJoyStick() {
    if (isStop || !Playing()) return;
    const Vec2 v = engine::Input::joystick();
    if (v.SqrLength() < ARRIVED_SQR) {
        if (isMove) Arrive();
    } else {
        StartTravel();
        const Vec2 step = v.Normalized() * (speed * Time::fixedDeltaTime);
        Vec3 next = transform().position() + Vec3{step, 0};
        if (engine::Camera* cam = engine::Camera::main()) {
            Vec3 vp = cam->WorldToViewportPoint(next);
            vp.x = engine::Mathf::Clamp(vp.x, 0.15f, 0.85f);
            vp.y = engine::Mathf::Clamp(vp.y, 0.1f, 0.9f);
            next = cam->ViewportToWorldPoint(vp);
        }
        next.z = 0;
        transform().SetPosition(next);
        position = next;
        last_angle = HeadingOf(v);
        Flip();
    }
    AfterStart(true);
}

void PlayerController::MoveToEnemy(Vec3 enemyPos) {
    if (isStop) return;
    const Vec2 d = enemyPos.xy() - transform().position().xy();
    if (d.SqrLength() >= ARRIVED_SQR && !isMove && Playing()) {
        if (RefuseWithoutNetwork()) return;
        position = enemyPos;
        StartTravel();
    }
    HeadTowards(position);
    TravelStep(position);
    AfterStart(false);
}

void PlayerController::MoveOnDrag() {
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
                positionOffset = world(touch.position) - transform().position();
                isStart = true;
                isMove = true;
            }
            if (touch.phase == engine::TouchPhase::Stationary) isHold = true;
        } else if (touch.phase == engine::TouchPhase::Moved) {
            if (baseAnim && baseAnim->GetState() == AttackState::Idle) baseAnim->SetState(AttackState::Move, true);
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
                    positionOffset = world(touch.position) - transform().position();
                } else {
                    isMove = true;
                }
                p = cam->ViewportToWorldPoint(vp);
            }
            position = {p.x, p.y, 0};
        }
    }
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

void PlayerController::Flip() {
    facingRight = last_angle >= -90.0f && last_angle <= 90.0f;
    if (!body) return;
    Vec3 s = body->transform().localScale();
    s.y = facingRight ? std::fabs(s.y) : -std::fabs(s.y);
    body->transform().SetLocalScale(s);
}

void PlayerController::RotatePlayer(bool) {
    if (!body) return;
    engine::Transform& t = body->transform();
    const float cur = t.localRotation();
    const float k = std::min(1.0f, Time::fixedDeltaTime * 15.0f);
    t.SetLocalRotation(cur + engine::Mathf::DeltaAngle(cur, last_angle) * k);
}

void PlayerController::PlayRipple(Vec3 at) {
    GameObject* ripple = PoolingRipples::instance ? PoolingRipples::instance->GetPooledRipple() : nullptr;
    PlayEffectAt(ripple, {at.x, at.y, 0}, {1, 1, 1});
}

// --- encounters -------------------------------------------------------------------------------

bool PlayerController::IsShielded() const { return shield && shield->activeInHierarchy(); }

namespace {

/// A touched pickup is remembered in `field`. With nothing pending the bite eats it (a fish without
/// a body to bite with eats it now); while something is, it goes at once.
template <class Item>
void ContactItem(PlayerController& fish, engine::Ref<Item>& field, Item* item, void (PlayerController::*eat)()) {
    const Enemy* engaged = fish.enemy.get();
    const bool pending =
        fish.boost || fish.decrease || fish.pearl || (engaged && engaged->gameObject()->activeInHierarchy());
    field = item->template ref<Item>();
    if (!pending && fish.baseAnim && fish.baseAnim->GetSkelektonAnim())
        fish.baseAnim->SetState(AttackState::Attack, false);
    else
        (fish.*eat)();
}

}  // namespace

void PlayerController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    // The level builder tags the boss "Boss"; it is met like any other fish.
    if (g->CompareTag("Enemy") || g->CompareTag("Boss")) {
        if (Enemy* e = g->GetComponentInParent<Enemy>()) ContactEnemy(e);
    } else if (g->CompareTag("BombBoundary")) {
        if (!IsShielded()) SetTimeScale(0.2f);
    } else if (g->CompareTag("MagicScroll")) {
        if (auto* s = g->GetComponent<MagicScrollItem>()) {
            SetScroll(s);
            // The bite eats it; a fish without a body to bite with eats it now.
            if (baseAnim && baseAnim->GetSkelektonAnim()) baseAnim->SetState(AttackState::Attack, false);
            else EatScroll();
        }
    } else if (auto* b = g->CompareTag("Boost") ? g->GetComponent<BoostItem>() : nullptr) {
        ContactItem(*this, boost, b, &PlayerController::EatBoost);
    } else if (auto* d = g->CompareTag("Decrease") ? g->GetComponent<DecreaseItem>() : nullptr) {
        ContactItem(*this, decrease, d, &PlayerController::EatDecrease);
    } else if (auto* p = g->CompareTag("Pearl") ? g->GetComponent<PearlItem>() : nullptr) {
        ContactItem(*this, pearl, p, &PlayerController::EatPearl);
    }
}

void PlayerController::ContactEnemy(Enemy* touched) {
    // A fish that has left play (eaten by another fish, swum out of the camera zone) no longer holds
    // the engagement.
    Enemy* engaged = enemy.get();
    if (!engaged || !engaged->gameObject()->activeInHierarchy()) {
        enemy = touched->ref<Enemy>();
        engaged = touched;
    }
    const Mode m = CurrentMode();
    if (isCarnage) {
        if (m == Mode::Stay) StartCoroutine(fightEnemy(engaged->ref<Enemy>(), true));
        else EatSequence(touched);
        return;
    }
    const bool canEat = Testing() ? engaged->curSkinScale <= curSkinScale : engaged->point < point;
    if (canEat) {
        if (m == Mode::Stay && IsLastFixedFish() && FightDrawn(0.3f)) {
            StartCoroutine(fightEnemy(engaged->ref<Enemy>(), true));
            return;
        }
        EatSequence(touched);
        return;
    }
    if (Testing() && IsShielded()) {
        enemy.reset();
        return;
    }
    SetSkeletonLayer(0);
    engaged->SetSkeletonLayer(1);
    if (m == Mode::Stay && IsLastFixedFish() && FightDrawn(0.7f)) {
        StartCoroutine(fightEnemy(engaged->ref<Enemy>(), false));
        return;
    }
    Caught(engaged);
}

void PlayerController::Caught(Enemy* fish) {
    const Mode m = CurrentMode();
    if (IsMoveMode(m)) isStop = true;
    const Vec2 toPlayer = transform().position().xy() - fish->transform().position().xy();
    fish->SetAngle(HeadingOf(toPlayer));
    fish->isRotate = true;
    SetTimeScale(0.2f);
    if (Game()) Game()->isLose = true;
    if (Canvas()) Canvas()->groupButtons = false;
    if (Game()) {
        Game()->ScaleCam(curScale * 3.0f / oriScale, 0.2f);
        Game()->MoveCamToPlayer(0.3f);
    }
    if (IsCarnage(m) && Canvas()) Canvas()->hungerBar = false;
    if (fish->baseAnim && fish->baseAnim->GetSkelektonAnim()) fish->baseAnim->SetState(AttackState::Attack, false);
    else fish->EatPlayer();  // a fish without a body has no attack to wait for
}

void PlayerController::EatSequence(Enemy* touched) {
    Enemy* engaged = enemy.get();
    if (engaged && engaged->role == ROLE::BOSS) SetTimeScale(0.2f);
    // The eat burst, as big as the bigger of the two fishes.
    GameObject* burst = PoolingVfxEat::instance ? PoolingVfxEat::instance->GetPooledVfx() : nullptr;
    if (engaged)
        PlayEffectAt(burst, engaged->transform().position(), BiggerScale(transform(), engaged->transform()));
    if (!baseAnim || !baseAnim->GetSkelektonAnim()) EatEnemy(touched);  // no attack to wait for: bite now
    else if (baseAnim->CheckAttack()) EatEnemy(touched);
    else baseAnim->SetState(AttackState::Attack, false);
    SetSkeletonLayer(1);
    if (IsCarnage(CurrentMode()) && Canvas() && Game() && Game()->levelManage)
        Canvas()->DecreaseHunger(Game()->levelManage->hungerTime);
}

void PlayerController::EatEnemy(Enemy* newEnemy) {
    if (Testing()) CheckInter();
    Enemy* fish = newEnemy ? newEnemy : enemy.get();
    if (!fish || !fish->gameObject()->activeInHierarchy()) return;
    if (IsLastFixedFish()) position = fish->transform().position();
    if (Sound()) Sound()->PlayBite();
    if (Game()) Game()->enemyCount += 1;
    // The gain is always the engaged fish's, whichever fish the bite landed on.
    Enemy* source = enemy ? enemy.get() : fish;
    if (Testing()) {
        const int n = static_cast<int>(skinScale.size());
        double gain = 0;
        if (n > 0) {
            const int k = std::clamp(source->curSkinScale, 0, n - 1);
            gain = k == 0 ? skinScale[0] / 15.0 : std::fabs(double(skinScale[k]) - skinScale[k - 1]) / 5.0;
        }
        SetPoint(static_cast<double>(floatPoint) + gain, 0.5f, true, SetPointType::Slash);
        SetCanvasSkinScale(false);
    } else {
        SetPoint(static_cast<double>(SaturatingAdd(point, source->point)), 0.5f, true, SetPointType::Add);
    }
    fish->GetEaten();
    if (Game()) Game()->CheckWin();
    SetTimeScale(1);
    if (!newEnemy || !enemy || !enemy->gameObject()->activeInHierarchy()) enemy.reset();
    if (MagicScrollItem* s = scroll.get(); s && s->IsPowerOn() && s->IsTurnPower()) s->CountDownTurn();
}

void PlayerController::CheckInter() {
    const double now = sdk::SdkTimeline::Now();
    engine::Debug::Log("Inter time " + std::to_string(static_cast<long long>(Time::time)));
    // The client paces interstitials itself as well, from the same stamp.
    if (MaxAdsClient* ads = MaxAdsClient::Existing(); ads && now - MaxAdsClient::LastTimeShowed >= 30.0)
        ads->ShowInterstitial("EndlessMode");
}

void PlayerController::EatBoost() {
    if (BoostItem* b = boost.get(); b && b->gameObject()->activeInHierarchy()) b->GetPoint(this);
    boost.reset();
}

void PlayerController::EatDecrease() {
    if (DecreaseItem* d = decrease.get(); d && d->gameObject()->activeInHierarchy()) d->GetPoint(this);
    decrease.reset();
}

void PlayerController::EatPearl() {
    PearlItem* p = pearl.get();
    pearl.reset();
    if (!p || !p->gameObject()->activeInHierarchy()) return;
    if (Game() && Game()->miniMode == MiniMode::Pearl && Game()->levelManage) {
        LevelManager* lm = Game()->levelManage;
        if (lm->targetPearl == lm->currentPearl + 1) position = p->transform().position();
    }
    if (Sound()) Sound()->PlayPearlCollected(true);
    p->AddPearl();
    if (Game()) Game()->CheckWin();
}
void PlayerController::EatScroll() {
    MagicScrollItem* s = scroll.get();
    if (!s || !s->gameObject()->activeInHierarchy()) return;
    if (s->scrollIcon && !s->scrollIcon->gameObject()->activeInHierarchy()) return;
    s->EatScroll();
}

void PlayerController::SetScroll(MagicScrollItem* item) {
    if (MagicScrollItem* held = scroll.get(); held && held != item) held->player.reset();
    scroll = item ? item->ref<MagicScrollItem>() : engine::Ref<MagicScrollItem>();
    if (item) item->player = ref<PlayerController>();
}

void PlayerController::GetEaten() {
    if (Enemy* e = enemy.get()) e->EatPlayer();
}

engine::Routine PlayerController::fightEnemy(engine::Ref<Enemy> fishRef, bool isWin) {
    if (Sound()) Sound()->PlayFighting(true);
    if (Enemy* fish = fishRef.get()) position = fish->transform().position();
    if (CanvasManager* c = Canvas()) {
        SetInteractable(c->btnSetting, false);
        SetInteractable(c->btnReplay, false);
    }
    if (!isWin && Game()) Game()->isLose = true;
    GameObject* cloud = PoolingVfxEat::instance ? PoolingVfxEat::instance->GetVfxFight() : nullptr;
    engine::Ref<GameObject> cloudRef = cloud ? cloud->ref() : engine::Ref<GameObject>();
    // The fight cloud, twice as big as the bigger of the two fishes.
    if (Enemy* fish = fishRef.get())
        PlayEffectAt(cloud, fish->transform().position(), BiggerScale(fish->transform(), transform()) * 2.0f);
    if (Game()) Game()->isPlay = false;
    co_await engine::WaitForSeconds(1.5);
    if (CanvasManager* c = Canvas()) {
        SetInteractable(c->btnSetting, true);
        SetInteractable(c->btnReplay, true);
    }
    if (isWin) {
        if (Enemy* fish = fishRef.get()) EatEnemy(fish);
    } else {
        GetEaten();
    }
    co_await engine::WaitForSeconds(1.0);
    if (Game()) Game()->isPlay = true;
    if (GameObject* c = cloudRef.get()) c->SetActive(false);
}

void PlayerController::PlayerMutate(float newPoint, SetPointType type) {
    StopCoroutine(playerMutateIE);
    playerMutateIE = StartCoroutine(playerMutate(newPoint, type));
}

engine::Routine PlayerController::playerMutate(float newPoint, SetPointType type) {
    const float oldStep = Time::fixedDeltaTime;
    isMove = true;
    isStop = true;
    if (Game()) Game()->isPlay = false;
    Vec3 camBack{};
    if (Game()) {
        Game()->ScaleCam(curScale * 2.0f / oriScale, 0.2f);
        camBack = Game()->MoveCamToPlayer(0.2f);
    }
    co_await engine::WaitForSeconds(0.2);

    SetTimeScale(0.1f);
    SetTextPoint(TruncatePoints(newPoint), type);
    point = TruncatePoints(newPoint);
    floatPoint = newPoint;
    GetEvolve(point, false);

    // Three shakes, one every 0.3 s of real time: +15 degrees over 0.15 s, then -30 over 0.3 s.
    for (int shake = 1; shake <= 3 && body; ++shake) {
        const float k = Time::fixedDeltaTime / oldStep;
        engine::Transform& bt = body->transform();
        const float start = bt.localRotation();
        engine::DOLocalRotate(bt, start + 15.0f, 0.15f * k).OnComplete([this, shake, k] {
            engine::Debug::Log("Shake " + std::to_string(shake));
            if (!body) return;
            engine::Transform& t = body->transform();
            engine::DOLocalRotate(t, t.localRotation() - 30.0f, 0.3f * k);
        });
        co_await engine::WaitForSecondsRealtime(0.3);
    }

    const int worn = DataGame::instance ? DataGame::instance->GetCurrentFish() : 0;
    int skin = worn;
    while (skin == worn) skin = engine::Random::Range(0, ShopCatalogue::MAX_FISH);
    engine::Debug::Log("Set skin " + std::to_string(skin));
    SetTimeScale(1);
    if (poofFx) {
        poofFx->SetActive(true);
        for (auto* ps : poofFx->GetComponentsInChildren<engine::ParticleSystem>()) {
            ps->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
            ps->Play();
        }
    }
    if (Sound()) Sound()->PlayMutantPoof(true);
    co_await engine::WaitForSeconds(0.1);

    Init(skin, false);
    mutatedSkin_ = skin;
    co_await engine::WaitForSeconds(1.0);

    SetPoint(static_cast<double>(newPoint), 0.5f, false, SetPointType::None);
    engine::Transform* camNode = CameraNode();
    // The camera outlives the fish: the callback holds a weak handle.
    auto finish = [self = ref<PlayerController>()] {
        PlayerController* p = self.get();
        if (!p) return;
        p->isMove = false;
        p->isStop = false;
        if (Game()) {
            Game()->isPlay = true;
            Game()->CheckWin();
        }
    };
    if (camNode) engine::DOMove(*camNode, camBack, 0.5f).SetEase(engine::Ease::Linear).OnComplete(finish);
    else finish();
}

void PlayerController::GetToxic(int damage) {
    auto hurt = [this, damage] {
        if (Canvas()) Canvas()->FlashScreen();
        if (textPoint) engine::DOScale(textPoint->transform(), 2.0f, 0.25f).SetEase(engine::Ease::Linear);
        SetPoint(static_cast<double>(SaturatingAdd(point, damage == INT_MIN ? INT_MAX : -damage)), 0.5f, false,
                 SetPointType::Add);
    };
    if (textPoint) engine::DOScale(textPoint->transform(), 1.6f, 0.25f).SetEase(engine::Ease::Linear).OnComplete(hurt);
    else engine::DOTween::Delay(0.25f).SetTarget(this, gameObject()->token()).OnComplete(hurt);
}

void PlayerController::ShieldUp(bool isUp) {
    if (!shield) return;
    if (!isUp) {
        shield->SetActive(false);
        return;
    }
    engine::Renderer* r = shield->GetComponent<engine::Renderer>();
    if (r) r->color.a = 0;
    shield->SetActive(true);
    if (r)
        engine::DOTween::To([r] { return r->color.a; }, [r](const float& a) { r->color.a = a; }, 1.0f, 0.5f)
            .SetTarget(r, shield->token());
}

void PlayerController::PlayCarnageVfx(bool isPlay) { PlayEffect(vfxCarnage, isPlay); }

void PlayerController::Revive() {
    isRevive = true;
    engine::Transform* camNode = CameraNode();
    isMove = true;
    isStop = false;
    if (Game()) {
        Game()->isPlay = true;
        Game()->isLose = false;
    }
    SetInitPoint(0.5f);
    if (camNode) {
        const Vec3 p = camNode->position();
        engine::DOMove(*camNode, {0, 0, p.z}, 0.5f).SetEase(engine::Ease::Linear);
    }
    enemy.reset();
    StopCoroutine(shieldIE_);
    shieldIE_ = StartCoroutine(shieldUp(5.0f));
}

engine::Routine PlayerController::shieldUp(float time) {
    if (shield) shield->SetActive(true);
    if (Sound()) Sound()->PlayShieldUp(true);
    bool blinking = false;
    while (time >= 0) {
        co_await engine::NextFrame();
        time -= Time::fixedDeltaTime;
        if (time < 2.0f && !blinking && shield) {
            blinking = true;
            if (engine::Renderer* r = shield->GetComponent<engine::Renderer>())
                fadeShield = engine::DOTween::To([r] { return r->color.a; }, [r](const float& a) { r->color.a = a; },
                                                 0.1f, 0.25f)
                                 .SetLoops(-1, engine::LoopType::Yoyo)
                                 .SetTarget(r, shield->token());
        }
    }
    if (fadeShield.IsActive()) fadeShield.Kill(false);
    if (Sound()) Sound()->PlayShieldDown(true);
    if (shield) {
        shield->SetActive(false);
        if (engine::Renderer* r = shield->GetComponent<engine::Renderer>()) r->color = engine::Color::White();
    }
}

void PlayerController::PlayHungerDead() {
    if (vfxHungerDead) {
        const Vec3 at = transform().position();
        GameObject* fx = engine::Instantiate(*vfxHungerDead, nullptr, at, 0);
        const Vec3 s = transform().localScale();
        fx->transform().SetLocalScale({s.x * 2, s.y * 2, s.z * 2});
        deadVfx = fx->ref();
    }
    gameObject()->SetActive(false);
}

void PlayerController::SetSkeletonLayer(int layer) {
    const char* name = layer == 1 ? "Player" : layer == 0 ? "Default" : nullptr;
    if (!name) return;
    for (engine::Renderer* r : parts)
        if (r) r->SetSortingLayer(name);
    if (GameObject* h = hat.get())
        for (engine::Renderer* r : h->GetComponentsInChildren<engine::Renderer>(true)) r->SetSortingLayer(name);
}

// --- appearance -------------------------------------------------------------------------------

int PlayerController::WornSkin() const {
    int skin = 0;
    if (Normal()) skin = DataGame::instance ? DataGame::instance->GetCurrentFish() : 0;
    else if (Testing()) skin = curSkinScale;
    return std::clamp(skin, 0, ShopCatalogue::MAX_FISH - 1);
}

void PlayerController::BindSkin(GameObject* skinObject) {
    bodyFish = skinObject ? skinObject->ref() : engine::Ref<GameObject>();
    baseAnim = skinObject ? skinObject->GetComponentInChildren<BaseAnimSpine>(true) : nullptr;
    parts.clear();
    head.reset();
    hat.reset();
    if (!skinObject) return;
    GameObject* wrapper = baseAnim ? baseAnim->gameObject() : skinObject;
    if (GameObject* h = wrapper->Find("Hat")) {
        head = h->ref();
        if (h->childCount() > 0) hat = h->GetChild(0)->ref();
    } else {
        // A body without a "Hat" anchor wears its hat on the wrapper, placed by the hat's own offset.
        head = wrapper->ref();
    }
    if (auto* sep = wrapper->GetComponentInChildren<engine::SkeletonRenderSeparator>(true)) {
        for (engine::SkeletonPartsRenderer* p : sep->partsRenderers) parts.push_back(p);
    } else {
        for (engine::Renderer* r : skinObject->GetComponentsInChildren<engine::Renderer>(true)) {
            bool onHat = false;
            for (GameObject* g = r->gameObject(); g && !onHat; g = g->parent()) onHat = hat == g;
            if (!onHat) parts.push_back(r);
        }
    }
}

GameObject* PlayerController::BuildSkin(int skin, int nameNumber) {
    std::shared_ptr<const engine::Template> t = ShopCatalogue::Current().GetFish(skin);
    if (!t || !body) return nullptr;
    if (GameObject* old = bodyFish.get()) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    GameObject* g = engine::Instantiate(*t, body, body->transform().position(), body->transform().rotation());
    g->transform().SetLocalPosition(t->position);
    g->name = std::to_string(nameNumber);
    // The skin sits at index 1 under the body, where a fresh level finds it.
    if (body->childCount() > 1) g->transform().SetSiblingIndex(1);
    BindSkin(g);
    return g;
}

void PlayerController::InitSkin() {
    const int worn = DataGame::instance ? DataGame::instance->GetCurrentFish() : 0;
    BuildSkin(WornSkin(), worn);
}

void PlayerController::InitHat(int skin) {
    GameObject* anchor = head.get();
    if (!anchor) return;
    if (GameObject* old = hat.get()) {
        old->SetActive(false);
        engine::Destroy(old);
        hat.reset();
    }
    if (skin == -1) skin = mutatedSkin_ >= 0 ? mutatedSkin_ : WornSkin();
    const int wornHat = DataGame::instance ? DataGame::instance->GetCurrentHat() : 0;
    std::shared_ptr<const engine::Template> t = ShopCatalogue::Current().GetHat(skin, wornHat);
    if (!t) return;
    GameObject* g = engine::Instantiate(*t, anchor, anchor->transform().position(), anchor->transform().rotation());
    g->transform().SetLocalPosition(t->position);
    g->transform().SetLocalRotation(t->rotation);
    g->name = std::to_string(wornHat);
    hat = g->ref();
}

void PlayerController::Init(int skin, bool isHat) {
    if (isHat) {
        InitHat(skin);
        return;
    }
    if (!BuildSkin(skin, skin)) return;
    InitHat(skin);
    if (baseAnim) baseAnim->Init();
    GetEvolve(point, false);
}

void PlayerController::Init(bool isHat) {
    if (!isHat) {
        if (mutatedSkin_ >= 0) BuildSkin(mutatedSkin_, mutatedSkin_);  // a mutation lasts the level
        else InitSkin();
    }
    InitHat(-1);
    if (isHat) return;
    if (baseAnim) baseAnim->Init();
    GetEvolve(point, false);
}

void PlayerController::InitTrail(int trailIndex) {
    if (GameObject* old = trail.get()) {
        old->SetActive(false);
        engine::Destroy(old);
        trail.reset();
    }
    if (trailIndex == -1) trailIndex = engine::Random::Range(0, ShopCatalogue::MAX_TRAIL);
    // A trail index the catalogue does not hold leaves the fish without a trail.
    std::shared_ptr<const engine::Template> t =
        (Pooling::instance && trailIndex >= 0) ? Pooling::instance->GetTrail(trailIndex) : nullptr;
    if (!t || !bodyTrail) return;
    GameObject* g =
        engine::Instantiate(*t, bodyTrail, bodyTrail->transform().position(), bodyTrail->transform().rotation());
    g->transform().SetLocalPosition(t->position);
    g->transform().SetLocalRotation(t->rotation);
    g->name = t->name;
    trail = g->ref();
}

void PlayerController::PlayTrail(bool isPlay) {
    GameObject* t = trail.get();
    if (!t) return;
    // Stopping lets the particles already out fade; starting emits again.
    for (auto* ps : t->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (isPlay) ps->Play();
        else ps->Stop(engine::ParticleStopBehavior::StopEmitting);
    }
}

}  // namespace reefbite
