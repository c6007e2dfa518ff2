#include "game/items/BombBoundary.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/items/BombItem.h"
#include "game/play/GameManager.h"

namespace reefbite {

namespace {
bool IsPlayer(const engine::Collider2D* other) {
    return other && other->gameObject()->CompareTag("Player");
}
// The slow motion a bomb's zone puts on.
constexpr float ZONE_TIME_SCALE = 0.2f;
}  // namespace

void BombBoundary::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsPlayer(other)) playerInside_ = true;
}

void BombBoundary::OnTriggerExit2D(engine::Collider2D* other) {
    if (IsPlayer(other)) Release();
}

void BombBoundary::OnDisable() {
    Release();
}

void BombBoundary::Release() {
    if (!playerInside_) return;
    playerInside_ = false;
    // An exploding bomb puts time back itself, when it is gone.
    const BombItem* bomb = GetComponentInParent<BombItem>();
    if (bomb && bomb->IsExploding()) return;
    GameManager* game = GameManager::instance;
    // Another slow motion (a catch, a boss bite, a mutation) is not this zone's to end.
    if (!game || game->isLose() || engine::Time::Current().timeScale != ZONE_TIME_SCALE) return;
    game->SetTimeScale(1);
}

}  // namespace reefbite
