#pragma once
// A fish spawner lane of the move modes. It fills a fixed pool of enemy objects once, keeps up to
// `enemiesPerTime` of them in play, releases each new fish at `spawnPos` and swims it across the level
// towards x = -100 or +100. Each fish's points are drawn relative to the player's current points, in
// four classes (tiny, eatable, comparable, big) whose weights change with the seconds since spawning
// started, following the rows of the lane's spawn table.
//
// How it works: MoveEnemies starts two routines. The counting routine adds one to countTime every
// second of game time for as long as the spawner lives. The spawn routine checks the number of fish
// in play, takes a free pool object, draws its class and points, sends it swimming and waits 1 / rate
// seconds; in the Boss and Classic2 goals it ends for good once the player has more points than
// `bossPoint`. A fish returns to the pool by deactivating itself (eaten, dead, or out of the camera zone).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/play/LevelData.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace reefbite {

class Enemy;
class PlayerController;

class PoolingEnemy : public engine::Component {
public:
    using Direction = EnemyDirection;
    /// A fish swims to x = +-SWIM_X, taking SWIM_X / speed seconds.
    static constexpr float SWIM_X = 100;
    /// Chance that a new fish chats.
    static constexpr float CHAT_RATE = 0.05f;
    /// Fair start: for this many seconds from the start of spawning, a fish the player cannot eat
    /// that would come alongside the player within them (passing within SAFE_REACH across its
    /// lane) comes as a fish the player can eat instead.
    static constexpr int SAFE_START = 5;
    static constexpr float SAFE_REACH = 2.5f;
    /// No height is safe for long: every AIM_EVERY-th fish of a lane swims in at the player's
    /// height (kept inside the camera zone) instead of its lane's.
    static constexpr int AIM_EVERY = 3;

    std::vector<engine::GameObject*> pooledEnemies;
    std::shared_ptr<const engine::Template> enemyToPool;
    int enemiesPerTime = 4;
    float rate = 0.6f;
    engine::Vec3 spawnPos{};
    float speed = 3;
    EnemySpawnData spawnData;
    int playerPoint = 0;
    int bossPoint = 500;
    int playerSkinScale = 0;
    PlayerController* player = nullptr;
    int countTime = 0;
    Direction direction = Direction::Right;
    int amountToPool = 6;
    std::vector<int> times;
    engine::RoutineHandle moveEnemiesIE;

    /// Fills the pool (inactive copies of enemyToPool) and copies the table's row times.
    void Awake() override;

    /// Starts (or restarts) spawning.
    void MoveEnemies();
    /// Freezes the fish in play where they are and stops spawning.
    void StopPooling();
    /// The first free object among the first amountToPool; null when all are in play.
    engine::GameObject* GetPooledEnemy() const;
    int GetActiveEnemies() const;
    /// Draws the class and points of a new fish and applies them.
    void SetSpawnPoint(Enemy* enemy);
    /// Gives a new fish the points (or, in survival, the size step) of class `cls`.
    void SetClassPoint(Enemy* enemy, int cls);
    /// Whether a fish just sent out is one the player cannot eat that comes alongside the player
    /// while the fair start lasts.
    bool ThreatensAtStart(const Enemy& enemy) const;
    /// Fish sent out by this lane so far.
    int spawnedCount = 0;
    /// Game time when this lane first started spawning; negative before.
    double startedAt = -1;
    /// Whether the spawn routine is running.
    bool IsSpawning() const { return moveEnemiesIE.running(); }

    /// The class for a draw r in [0, 1]: the first row whose time is above countTime, and in it the
    /// first class whose running sum of weights is above r; 0 when none. May exceed 3 for a row with
    /// more than four weights.
    static int PickClass(float r, int countTime, const std::vector<int>& times, const EnemySpawnData& data);
    /// Points of a class in the normal game mode for player points P and boss points B (draws f).
    static int NormalPoints(int cls, int P, int B);
    /// Size step of a class in the survival mode for the player's step S (draws it).
    static int TestingStep(int cls, int S, int maxStep);

private:
    engine::Routine SpawnRoutine();
    engine::Routine CountRoutine();
    void Spawn(engine::GameObject* fish);
    engine::RoutineHandle countTimeIE;
};

}  // namespace reefbite
