#include "game/enemies/Enemy.h"

#include "engine/core/GameObject.h"

namespace reefbite {

void Enemy::Awake() {}
void Enemy::OnEnable() {}
void Enemy::Update() {}
void Enemy::OnTap() {}
void Enemy::OnTriggerEnter2D(engine::Collider2D*) {}
void Enemy::OnTriggerExit2D(engine::Collider2D*) {}
void Enemy::OnDestroy() {}
void Enemy::SetInitPoint() { SetPoint(point, false); }
void Enemy::Init() {}
void Enemy::Init(int) {}
void Enemy::InitSkin() {}
void Enemy::SetSkeletonLayer(int) {}
void Enemy::SetAngle(float angle) {
    oldAngle = last_angle;
    last_angle = angle;
}
void Enemy::SetPoint(int p, bool) { point = p; }
void Enemy::GetEvolve(int) {}
void Enemy::GetEaten() { gameObject()->SetActive(false); }
void Enemy::EatEnemy() {}
void Enemy::EatPlayer() {}
void Enemy::RotateEnemy() {}
void Enemy::Flip() {}
void Enemy::SetChat(bool chat, int, float, float) { isChat = chat; }
int Enemy::EvolveLevel(const std::vector<int>&, int, int) { return 1; }
int Enemy::StepsReached(const std::vector<int>& table, int p) {
    int n = 0;
    while (n < static_cast<int>(table.size()) && table[n] <= p) ++n;
    return n;
}
void Enemy::GetScale(int) {}
bool Enemy::CheckTouchUI(engine::Vec2, int) { return false; }
bool Enemy::BuildBody(const std::shared_ptr<const engine::Template>&) { return false; }
void Enemy::SetPhysicsLayer() {}
void Enemy::SetLabel() {}

}  // namespace reefbite
