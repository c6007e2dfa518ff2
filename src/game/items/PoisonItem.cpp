/*
 * Hurts the player fish at a steady beat while it overlaps the trigger. The enter and exit
 * callbacks only record the fish and prime the timer; FixedUpdate reads that state, advances the
 * timer and deals each tick through GetToxic.
 */
#include "game/items/PoisonItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerController.h"

namespace reefbite {

namespace {
// Entering sets the timer this close to a tick, so the first tick comes about 0.2 seconds in.
constexpr float ENTER_TIME = 0.8f;
constexpr float TICK_TIME = 1;
}  // namespace

void PoisonItem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    engine::Debug::Log("Toxic");
    if (!player)
        if (auto* p = other->gameObject()->GetComponent<PlayerController>())
            player = p->ref<PlayerController>();
    isPoison = true;
    time = ENTER_TIME;
}

void PoisonItem::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    player.reset();
    isPoison = false;
}

void PoisonItem::FixedUpdate() {
    PlayerController* p = player.get();
    const GameManager* game = GameManager::instance;
    const bool won = game && game->isWin();
    // Holding the timer at 0 means that a shield dropping inside the cloud leaves about a full
    // second before the next tick, not the short wait of entering.
    if (!isPoison || !p || won || p->IsShielded()) {
        time = 0;
        return;
    }
    if (time < TICK_TIME) {
        time += engine::Time::Current().fixedDeltaTime;
        return;
    }
    p->GetToxic(damePerSec);
    time = 0;
}

}  // namespace reefbite
