/*
 * Runs one lane of spawned fish from a fixed pool built in Awake. MoveEnemies starts two
 * coroutines: a clock counting seconds, and a loop that lends out an inactive fish at the lane's
 * rate while fewer than enemiesPerTime are active. For each fish the clock selects a row of spawn
 * rates, a random draw selects a class from it, and the class becomes points measured against the
 * player and the boss. An inactive fish counts as free, so deactivating one is all it takes to
 * return it.
 */
#include "game/enemies/PoolingEnemy.h"

#include <algorithm>
#include <cmath>

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/ChatBubble.h"
#include "game/enemies/Enemy.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"

namespace reefbite {

namespace {
/// How long the chat bubble of a chatting spawned fish stays up, and hidden in between.
constexpr float SPAWN_CHAT_APPEAR = 30;
constexpr float SPAWN_CHAT_DISAPPEAR = 0;

/// Integer division where a zero divisor gives 0.
int Div(int a, int b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

void PoolingEnemy::Awake() {
    pooledEnemies.clear();
    if (enemyToPool) {
        // A shallow copy that lands inactive: no hook runs until the spawner lends the fish out.
        engine::Template inactive = *enemyToPool;
        inactive.active = false;
        for (int i = 0; i < amountToPool; ++i)
            pooledEnemies.push_back(engine::Instantiate(inactive, gameObject()));
    } else if (amountToPool > 0) {
        engine::Debug::LogError("PoolingEnemy " + gameObject()->name + ": no enemy template to pool");
    }
    // Entry k here has to belong to row k of spawnRates; PickClass uses the same index for both.
    times.clear();
    for (const SpawnRateData& row : spawnData.spawnRates) times.push_back(row.time);
    countTime = 0;
}

void PoolingEnemy::MoveEnemies() {
    if (!player && GameManager::instance) player = GameManager::instance->player;
    StopCoroutine(moveEnemiesIE);
    moveEnemiesIE = StartCoroutine(SpawnRoutine());
    // One clock per spawner: a restart goes on counting from where it was.
    if (!countTimeIE.running()) countTimeIE = StartCoroutine(CountRoutine());
    // Set at the first start only, so a restart does not open the safe period again.
    if (startedAt < 0) startedAt = engine::Time::Current().time;
}

// Active fish stop where they are and are not returned to the pool. The clock keeps running, so a
// later MoveEnemies picks its row by the total time.
void PoolingEnemy::StopPooling() {
    for (engine::GameObject* fish : pooledEnemies)
        if (fish && fish->activeSelf()) engine::DOKill(fish->transform());
    StopCoroutine(moveEnemiesIE);
}

engine::GameObject* PoolingEnemy::GetPooledEnemy() const {
    const int n = std::min(amountToPool, static_cast<int>(pooledEnemies.size()));
    for (int i = 0; i < n; ++i)
        if (pooledEnemies[i] && !pooledEnemies[i]->activeSelf()) return pooledEnemies[i];
    return nullptr;
}

int PoolingEnemy::GetActiveEnemies() const {
    return static_cast<int>(std::count_if(pooledEnemies.begin(), pooledEnemies.end(),
                                          [](auto* g) { return g && g->activeSelf(); }));
}

engine::Routine PoolingEnemy::CountRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(1.0);
        countTime += 1;
    }
}

engine::Routine PoolingEnemy::SpawnRoutine() {
    // A lane without a rate never spawns; the level checker reports such a lane.
    const double wait = rate > 0 ? 1.0 / rate : 1e9;
    while (true) {
        if (GetActiveEnemies() >= enemiesPerTime) {
            co_await engine::WaitForSeconds(wait);
            continue;
        }
        // Without a player the last values read stay in use for the new fish's points.
        if (player) {
            playerPoint = player->point;
            playerSkinScale = player->curSkinScale;
        }
        if (engine::GameObject* fish = GetPooledEnemy()) Spawn(fish);
        co_await engine::WaitForSeconds(wait);
        GameManager* gm = GameManager::instance;
        if (gm && bossPoint < playerPoint &&
            (gm->miniMode == MiniMode::Boss || gm->miniMode == MiniMode::Classic2))
            co_return;
    }
}

void PoolingEnemy::Spawn(engine::GameObject* fish) {
    // A reused fish may still carry the tween of its last swim, whose completion would deactivate
    // it in the middle of the new one.
    engine::DOKill(fish->transform());
    fish->transform().SetLocalPosition(spawnPos);
    ++spawnedCount;
    if (player && AIM_EVERY > 0 && spawnedCount % AIM_EVERY == 0) {
        engine::Vec3 at = fish->transform().position();
        at.y = player->transform().position().y;
        const GameManager* gm = GameManager::instance;
        if (gm && gm->levelManage && gm->levelManage->cameraZone) {
            const engine::Rect zone = gm->levelManage->cameraZone->bounds();
            // Keeps the fish one unit inside the zone. std::clamp needs its upper bound not below
            // the lower: for a zone from 0 to 1.5 the bounds would be 1 and 0.5, so the max raises
            // the upper to 1.
            at.y = std::clamp(at.y, zone.Min().y + 1.0f, std::max(zone.Min().y + 1.0f, zone.Max().y - 1.0f));
        }
        fish->transform().SetPosition(at);
    }
    Enemy* enemy = fish->GetComponent<Enemy>();
    if (enemy) {
        if (engine::Random::value() <= CHAT_RATE) {
            enemy->isChat = true;
            if (enemy->chatBubble) {
                enemy->chatBubble->emojiNum = -1;
                enemy->chatBubble->timeAppear = SPAWN_CHAT_APPEAR;
                enemy->chatBubble->timeDisappear = SPAWN_CHAT_DISAPPEAR;
            }
        } else {
            enemy->isChat = false;
        }
    }
    // The chat flag is set before this because OnEnable reads it. Points and heading come after,
    // because the first activation runs Awake, which records oriScale and overwrites last_angle.
    fish->SetActive(true);
    if (!enemy) return;
    SetSpawnPoint(enemy);
    if (ThreatensAtStart(*enemy)) {
        SetClassPoint(enemy, static_cast<int>(EnemyType::Eatable));
        enemy->SetInitPoint();
    }
    const float swimTime = speed > 0 ? SWIM_X / speed : 1e9f;
    const bool left = direction == Direction::Left;
    // A fish usually goes back to the pool when it leaves the camera zone; one whose swim ends
    // without ever entering it goes back when the swim ends, or it would hold its slot for ever.
    engine::DOMoveX(fish->transform(), left ? -SWIM_X : SWIM_X, swimTime).OnComplete([g = fish->ref()] {
        if (engine::GameObject* o = g.get()) o->SetActive(false);
    });
    enemy->last_angle = left ? 180 : 0;
    enemy->isRotate = true;
    // Runs after the points are final, since it reads them, and before baseAnim is used, since it
    // replaces the body.
    enemy->Init();
    if (enemy->baseAnim) enemy->baseAnim->SetState(AttackState::Move, true);
}

int PoolingEnemy::PickClass(float r, int count, const std::vector<int>& rowTimes,
                            const EnemySpawnData& data) {
    for (size_t k = 0; k < rowTimes.size(); ++k) {
        if (count >= rowTimes[k]) continue;
        if (k >= data.spawnRates.size()) return 0;
        float sum = 0;
        const std::vector<float>& rates = data.spawnRates[k].rates;
        for (size_t j = 0; j < rates.size(); ++j) {
            sum += rates[j];
            if (r < sum) return static_cast<int>(j);
        }
        return 0;
    }
    return 0;
}

int PoolingEnemy::NormalPoints(int cls, int P, int B) {
    switch (cls) {
        case 0:
            return static_cast<int>(engine::Random::Range(0.05f, 0.2f) * P) + 1;
        case 1:
            return static_cast<int>(engine::Random::Range(0.2f, 0.4f) * P) + 1;
        case 2: {
            // Div drops the fraction: P 100 and B 150 give 1, so the draw runs from 0.85 to 1 and
            // the points from 85 to 100. With B 300 the quotient 3 is cut to 1.4, so up to 140.
            const float hi = std::min(static_cast<float>(Div(B, P)), 1.4f);
            return static_cast<int>(engine::Random::Range(0.85f, hi) * P);
        }
        case 3: {
            const float lo = std::max(static_cast<float>(Div(P, B)), 0.5f);
            return static_cast<int>(engine::Random::Range(lo, 1.0f) * B);
        }
        default:
            return 0;
    }
}

// Steps are drawn around the player's step S: for S 4, class 2 starts at 2 and class 3 at 7.
// Nothing is clamped here, so class 0 can give -1.
int PoolingEnemy::TestingStep(int cls, int S, int maxStep) {
    switch (cls) {
        case 0:
            return engine::Random::Range(-1, S);
        case 1:
            return engine::Random::Range(0, S + 1);
        case 2:
            return engine::Random::Range(S - 2, S + 3);
        case 3:
            return engine::Random::Range(S + 3, maxStep);
        default:
            return 0;
    }
}

void PoolingEnemy::SetSpawnPoint(Enemy* enemy) {
    if (!enemy) return;
    const int cls = PickClass(engine::Random::value(), countTime, times, spawnData);
    if (cls <= 3) SetClassPoint(enemy, cls);
    // Applies the points again, this time with the level's own size tables if it sets them.
    enemy->SetInitPoint();
}

void PoolingEnemy::SetClassPoint(Enemy* enemy, int cls) {
    if (DataGame::GetGameMode() == GameMode::Testing) {
        const int maxStep =
            player ? player->GetMaxSkinScalePoint() : static_cast<int>(DEFAULT_POINT_SCALE.size());
        const int step = TestingStep(cls, playerSkinScale, maxStep);
        enemy->SetPoint(player ? player->GetSkinScale(step) : 1, false);
        enemy->SetEnemyType(static_cast<EnemyType>(cls));
        engine::Debug::Log("Spawn point " + std::to_string(enemy->point));
    } else {
        enemy->SetPoint(NormalPoints(cls, playerPoint, bossPoint), false);
        enemy->SetEnemyType(static_cast<EnemyType>(cls));
    }
}

// Reads the fish's points and position, so Spawn has to set both first. The player is taken to
// stay where it is.
bool PoolingEnemy::ThreatensAtStart(const Enemy& enemy) const {
    const double elapsed = startedAt < 0 ? 0 : engine::Time::Current().time - startedAt;
    if (!player || elapsed >= SAFE_START || speed <= 0) return false;
    const bool eatable = DataGame::GetGameMode() == GameMode::Testing
                             ? enemy.curSkinScale <= player->curSkinScale
                             : enemy.point < player->point;
    if (eatable) return false;
    const engine::Vec3 fish = enemy.transform().position(), me = player->transform().position();
    if (std::fabs(fish.y - me.y) > SAFE_REACH) return false;
    const float ahead = direction == Direction::Left ? fish.x - me.x : me.x - fish.x;
    if (ahead < -SAFE_REACH) return false;  // already past the player: it swims away
    // The swim eases out (fast first): the share p of its way is done after T (1 - sqrt(1 - p)).
    const float way = std::fabs((direction == Direction::Left ? -SWIM_X : SWIM_X) - fish.x);
    // The share of the swim done when the fish comes within SAFE_REACH of the player. A share of 1
    // or more means it stops short, and returning then also keeps the square root below from going
    // negative.
    const float share = way > 0 ? std::max(0.0f, ahead - SAFE_REACH) / way : 1.0f;
    if (share >= 1) return false;
    // For example, with SWIM_X 20, speed 4, a share of 0.45 and thus a 5 s swim, this gives 5 * (1
    // - sqrt(0.55)), about 1.3 s.
    const double alongside = (SWIM_X / speed) * (1.0 - std::sqrt(1.0 - share));
    return elapsed + alongside < SAFE_START;
}

}  // namespace reefbite
