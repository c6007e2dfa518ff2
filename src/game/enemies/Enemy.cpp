/*
 * Keeps a non-player fish's points, size, body and heading in step. Changes of points run through
 * SetPoint, which sets the size, may swap the whole skeleton body, then picks the skin level and
 * the label; a lethal change takes a branch that leaves a soul and counts the kill. A contact
 * between enemies only stores the other fish and starts an attack animation; points move later, in
 * EatEnemy. Headings are deferred too: SetAngle stores a target and Update eases the body towards
 * it.
 */
#include "game/enemies/Enemy.h"

#include <cmath>
#include <limits>

#include "audio/MusicsManager.h"
#include "audio/Rumble.h"
#include "data/DataGame.h"
#include "data/ShopCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/time/Time.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/ChatBubble.h"
#include "game/items/PoolingFishSoul.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/play/PlayDisplay.h"
#include "game/play/PlayTutor.h"
#include "game/player/PlayerController.h"

namespace reefbite {

namespace {

// Corrects by one full turn at most, so the input has to lie within -540 to 540. 270 becomes -90,
// while 180 and -180 stay as they are.
float NormaliseAngle(float a) {
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

int AddPoints(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

// --- hooks ---------------------------------------------------------------------------------------

void Enemy::Awake() {
    // Taken before any growth: GetScale multiplies this value afresh on each change of points, so
    // growth does not compound.
    oriScale = transform().lossyScale().x;
    baseAnim = GetComponentInChildren<BaseAnimSpine>(true);
    bodyFish = body && body->childCount() > 0 ? body->GetChild(0) : nullptr;
    isTutor = false;
    parts.clear();
    if (baseAnim) parts = baseAnim->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    SetSkeletonLayer(0);
    float angle = NormaliseAngle(body ? body->transform().rotation() : transform().rotation());
    last_angle = angle;
    oldAngle = angle;
}

void Enemy::OnEnable() {
    if (chatBubble) chatBubble->Chatting(isChat);
}

void Enemy::Update() {
    if (!isRotate) return;
    RotateEnemy();
    Flip();
}

void Enemy::OnTap() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // A tap during the opening zoom or a layer pan is kept for when play resumes (DashAt).
    if (!IsStayMode(gm->mode) || gm->isWin() || gm->isLose()) return;
    // While the tutorial shows, only the fish its hand points at takes a tap.
    if (gm->tutor && gm->tutor->IsShown() && !isTutor) return;
    if (CheckTouchUI(engine::Input::GetTouch(0).position, 0)) return;
    if (gm->curLayer < layer) {
        // The fish lies behind a limit that is not open yet.
        gm->CheckLimit();
        return;
    }
    if (PlayDisplay::current) PlayDisplay::current->SetNoticeTapFish(engine::Vec3{}, false);
    if (gm->player) gm->player->DashAt(*gameObject());
}

void Enemy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (DataGame::GetGameMode() != GameMode::Normal) return;
    if (!other || !other->CompareTag("Enemy")) return;
    Enemy* touched = other->GetComponentInParent<Enemy>();
    if (!touched || touched == this) return;
    // Kept for EatEnemy, which acts on it at the bite. A newer contact replaces it, so only the
    // latest fish touched can be eaten.
    enemy = touched->ref<Enemy>();
    // Both fish get this contact: the larger is told twice, equal fish both attack.
    if (touched->point < point) {
        if (baseAnim) baseAnim->SetState(AttackState::Attack, false);
    } else if (touched->baseAnim) {
        touched->baseAnim->SetState(AttackState::Attack, false);
    }
}

void Enemy::OnTriggerExit2D(engine::Collider2D* other) {
    // Spawned fish return to their pool once they swim out of what the camera shows.
    if (other && other->CompareTag("CameraZone")) gameObject()->SetActive(false);
}

void Enemy::OnDestroy() {
    engine::DOKill(transform());
    scaleTween.Kill();
}

// --- points and growth ---------------------------------------------------------------------------

void Enemy::SetInitPoint() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->levelManage && gm->levelManage->isSetEvolve) {
        pointScale = gm->levelManage->pointScale;
        skinScale = gm->levelManage->skinScale;
    }
    SetPoint(point, false);
}

// Death needs both isDead and a value of zero or less. That branch returns before `point` is
// written, so a dead fish keeps its last points. Otherwise the order matters: GetScale may replace
// the body, GetEvolve has to dress the new one, and SetLabel may print the step GetScale has just
// stored.
void Enemy::SetPoint(int value, bool isDead) {
    if (value <= 0 && isDead) {
        GetEaten();
        PoolingFishSoul* souls = PoolingFishSoul::instance;
        if (engine::GameObject* soul = souls ? souls->GetPooledFishSoul() : nullptr) {
            soul->transform().SetPosition(transform().position());
            soul->transform().SetLocalScale(transform().localScale() * 2.0f);
            soul->SetActive(true);
        }
        if (GameManager* gm = GameManager::instance) {
            gm->enemyCount += 1;
            gm->CheckWin();
        }
        return;
    }
    point = value;
    GetScale(value);
    GetEvolve(value);
    SetLabel();
}

// Stops at the first entry above the value, so the table must ascend. With {5, 10, 20} a value of
// 10 reaches 2 steps, since an equal entry counts; an empty table gives 0.
int Enemy::StepsReached(const std::vector<int>& table, int value) {
    int n = 0;
    while (n < static_cast<int>(table.size()) && table[n] <= value) ++n;
    return n;
}

// The two tables work apart: pointScale sets the size, skinScale the body. With oriScale 2 and two
// steps passed, the target is 2 * 1.15 * 1.15 = 2.645.
void Enemy::GetScale(int value) {
    curScale = oriScale * std::pow(STEP_SCALE, static_cast<float>(StepsReached(pointScale, value)));
    int step = StepsReached(skinScale, value);
    // Rebuilt only when the step changes; otherwise every gain of points would destroy the
    // skeleton and, in the normal mode, draw another random fish.
    if (step != curSkinScale) {
        curSkinScale = step;
        InitSkin();
        if (baseAnim) baseAnim->Init();
    }
    scaleTween.Kill();
    scaleTween = engine::DOScale(transform(), curScale, SCALE_TIME);
}

// Turns the place in the table into a share of the skins, capped at level 3. With {5, 10, 20, 40},
// value 10 and 3 skins, i ends at 3, and 3 / 4 * 3 = 2.25 gives level 2. At value 0, i is 1 and
// 0.75 truncates to 0, which is raised to 1.
int Enemy::EvolveLevel(const std::vector<int>& table, int value, int skinCount) {
    const int n = static_cast<int>(table.size());
    if (n == 0) return 1;
    int i = 1;
    while (i < n && table[i - 1] <= value) ++i;
    int level = static_cast<int>(static_cast<double>(i) / n * skinCount);
    level = std::min(level, 3);
    return level == 0 ? 1 : level;
}

void Enemy::GetEvolve(int value) {
    if (!baseAnim) return;
    baseAnim->SetNewSkinSkeelekton(EvolveLevel(pointScale, value, baseAnim->GetNumberSkinInData()));
}

void Enemy::SetLabel() {
    switch (DataGame::GetGameMode()) {
        case GameMode::Normal:
            pointText = std::to_string(point);
            break;
        case GameMode::Testing:
            pointText = "Level " + std::to_string(curSkinScale);
            break;
    }
    if (textPoint)
        if (auto* label = textPoint->GetComponent<engine::TextLabel>()) {
            label->SetText(pointText);
            // Size steps are words over fish of every size: one small size on screen for all.
            label->viewFraction = DataGame::GetGameMode() == GameMode::Testing ? SIZE_STEP_LABEL : 0.0f;
        }
}

// --- bodies --------------------------------------------------------------------------------------

bool Enemy::BuildBody(const std::shared_ptr<const engine::Template>& fish) {
    if (!fish || !body) return false;
    engine::Transform& bt = body->transform();
    bodyFish = engine::Instantiate(*fish, body, bt.position(), bt.rotation());
    bodyFish->transform().SetLocalPosition(fish->position);
    baseAnim = bodyFish->GetComponentInChildren<BaseAnimSpine>(true);
    parts = bodyFish->GetComponentsInChildren<engine::Renderer>(true);
    return true;
}

void Enemy::InitSkin() {
    if (bodyFish) {
        // Hidden at once; freed at frame end (an animation event of this body may be running).
        bodyFish->SetActive(false);
        engine::Destroy(bodyFish);
        bodyFish = nullptr;
    }
    // Both point into the body just discarded. If no new one can be built they stay empty, which
    // is why callers test baseAnim for null.
    baseAnim = nullptr;
    parts.clear();
    int fish = 0;
    switch (DataGame::GetGameMode()) {
        case GameMode::Normal:
            fish = engine::Random::Range(1, ShopCatalogue::MAX_FISH);
            break;
        case GameMode::Testing:
            fish = curSkinScale;
            break;
    }
    if (!BuildBody(ShopCatalogue::Current().GetFish(fish)))
        engine::Debug::LogError("Enemy " + gameObject()->name + ": no fish body " + std::to_string(fish));
}

void Enemy::SetPhysicsLayer() {
    GameManager* gm = GameManager::instance;
    gameObject()->layer = gm && IsMoveMode(gm->mode) ? IGNORE_TAP_LAYER : 0;
}

// `point` has to be set beforehand, since GetEvolve reads it. Sorting layer and skin level come
// after the build because they apply to the new body.
void Enemy::Init() {
    InitSkin();
    if (baseAnim) baseAnim->Init();
    SetSkeletonLayer(0);
    GetEvolve(point);
    SetPhysicsLayer();
}

void Enemy::Init(int skin) {
    if (bodyFish) {
        bodyFish->SetActive(false);
        engine::Destroy(bodyFish);
        bodyFish = nullptr;
    }
    baseAnim = nullptr;
    parts.clear();
    int fish = skin < 0 ? engine::Random::Range(0, ShopCatalogue::MAX_FISH) : skin;
    // On failure the old body is already gone, so the fish is left without one and its physics
    // layer stays unchanged.
    if (!BuildBody(ShopCatalogue::Current().GetFish(fish))) {
        engine::Debug::LogError("Invalid skin " + std::to_string(skin));
        return;
    }
    if (baseAnim) baseAnim->Init();
    SetSkeletonLayer(0);
    GetEvolve(point);
    SetPhysicsLayer();
}

void Enemy::SetSkeletonLayer(int l) {
    const char* name = l == 1 ? "Player" : l == 0 ? "Default" : nullptr;
    if (!name) return;
    for (engine::Renderer* r : parts)
        if (r) r->SetSortingLayer(name);
}

// --- turning -------------------------------------------------------------------------------------

void Enemy::SetAngle(float angle) {
    oldAngle = last_angle;
    last_angle = angle;
}

void Enemy::RotateEnemy() {
    if (!body) return;
    engine::Transform& bt = body->transform();
    float cur = bt.rotation();
    // Per game second, so a fish turns as fast at any frame rate.
    float t = engine::Mathf::Clamp01(engine::Time::Current().deltaTime * 15);
    // DeltaAngle takes the short way round: from 170 to -170 it is 20, not -340. Each frame covers
    // a share of what is left, a quarter at 1/60 s, so the turn slows near the heading; the clamp
    // to 1 stops a long frame from overshooting.
    bt.SetRotation(cur + engine::Mathf::DeltaAngle(cur, last_angle) * t);
}

// Mirrors by the target heading, not the present rotation, so the flip comes at once while the
// turn still eases. The test expects degrees within -180 to 180: 300 would count as facing left,
// though -60, the same direction, counts as right.
void Enemy::Flip() {
    if (!body) return;
    engine::Transform& bt = body->transform();
    engine::Vec3 s = bt.localScale();
    facingRight = last_angle >= -90 && last_angle <= 90;
    s.y = facingRight ? std::fabs(s.y) : -std::fabs(s.y);
    bt.SetLocalScale(s);
}

// --- eating and leaving --------------------------------------------------------------------------

void Enemy::EatEnemy() {
    // Time passes between contact and bite, so the other fish is checked again: it may be gone,
    // inactive or grown. Equal points are not enough to eat.
    Enemy* other = enemy.get();
    if (!other || !other->gameObject()->activeInHierarchy()) return;
    if (other->point >= point) return;
    SetPoint(AddPoints(point, other->point), false);
    // Deactivated directly, not through SetPoint, so a fish eaten by another leaves no soul and
    // does not add to enemyCount.
    other->gameObject()->SetActive(false);
}

void Enemy::EatPlayer() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->isLose()) return;
    PlayerController* player = gm->player;
    if (!player || !player->gameObject()->activeInHierarchy()) return;
    gm->SetTimeScale(1);
    gm->LoseBy(LoseReason::Eaten);
    SetPoint(AddPoints(player->point, point), false);
    if (PlayDisplay* ui = PlayDisplay::current) ui->AnimHungerDead();
    // Makes the heading before the last SetAngle the target again, so a rotating fish turns back
    // after the bite.
    std::swap(oldAngle, last_angle);
    if (MusicsManager* music = MusicsManager::instance) {
        music->PlayBite();
        music->PlayBubble(false);
    }
    Rumble::Play(Rumble::Kind::Hit);
}

// Only advances the tutorial and leaves play. The soul and the kill count are SetPoint's part, so
// a direct call gives neither.
void Enemy::GetEaten() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->tutor && gm->tutor->IsShown() && isTutor) gm->tutor->StartTutor();
    gameObject()->SetActive(false);
}

void Enemy::SetChat(bool chat, int emojiNum, float timeAppear, float timeDisappear) {
    isChat = chat;
    if (chat && chatBubble) chatBubble->SetChat(emojiNum, timeAppear, timeDisappear);
}

bool Enemy::CheckTouchUI(engine::Vec2 pos, int layerCount) {
    // The engine's UI hit test answers whether any UI element lies under the point.
    (void)layerCount;
    engine::Engine* e = engine::Engine::Current();
    return e && e->uiTakesTouch && e->uiTakesTouch(pos);
}

}  // namespace reefbite
