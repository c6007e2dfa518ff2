#include "game/enemies/PoolingEnemy.h"

namespace reefbite {

void PoolingEnemy::Awake() {}
void PoolingEnemy::MoveEnemies() {}
void PoolingEnemy::StopPooling() {}
engine::GameObject* PoolingEnemy::GetPooledEnemy() const { return nullptr; }
int PoolingEnemy::GetActiveEnemies() const { return 0; }
void PoolingEnemy::SetSpawnPoint(Enemy*) {}
int PoolingEnemy::PickClass(float, int, const std::vector<int>&, const EnemySpawnData&) { return 0; }
int PoolingEnemy::NormalPoints(int, int, int) { return 0; }
int PoolingEnemy::TestingStep(int, int, int) { return 0; }
engine::Routine PoolingEnemy::SpawnRoutine() { co_return; }
engine::Routine PoolingEnemy::CountRoutine() { co_return; }
void PoolingEnemy::Spawn(engine::GameObject*) {}

}  // namespace reefbite
