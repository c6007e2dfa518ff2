#include "game/items/BombItem.h"

#include "audio/MusicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/PoolingBlast.h"
#include "game/play/GameManager.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite {

using engine::GameObject;

namespace {
// A dead fish's death sequence starts this long after the blast; the bomb goes this long after that.
constexpr double DEATH_DELAY = 0.1;
// An unshielded touch thus keeps the bomb for 0.1 + 0.2 = 0.3 seconds, a shielded one for 0.2.
constexpr double END_DELAY = 0.2;
// How slow a fish that the blast catches swims while it dies.
constexpr float DYING_SPEED = 0.5f;
}  // namespace

void BombItem::Awake() {
    ItemInGame::Awake();
    GameObject* self = gameObject();
    if (!itemSprite) itemSprite = GetComponent<engine::SpriteRenderer>();
    if (!boundary) boundary = self->Find("Boundary");
    if (!explodeVfx)
        if (GameObject* fx = self->Find("Explosion")) explodeVfx = fx->GetComponent<engine::ParticleSystem>();
}

void BombItem::OnEnable() {
    exploding_ = false;
    if (itemSprite) itemSprite->SetEnabled(true);
    if (boundary) boundary->SetActive(isSlow);
    if (explodeVfx) explodeVfx->gameObject()->SetActive(false);
}

void BombItem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || exploding_ || !other->gameObject()->CompareTag("Player")) return;
    auto* p = other->gameObject()->GetComponent<PlayerController>();
    if (!p) return;
    player = p->ref<PlayerController>();
    // Gentle play: the blast costs points instead of the run.
    PlayExplode(!p->IsShielded() && !p->TakeGentleHit());
}

void BombItem::OnTriggerExit2D(engine::Collider2D* other) {
    // Spawned bombs go back to their pool when they drift out of view.
    if (other && other->gameObject()->CompareTag("CameraZone") && !exploding_) gameObject()->SetActive(false);
}

void BombItem::SpreadBlast() {
    PoolingBlast* pool = PoolingBlast::instance;
    GameObject* ring = pool ? pool->GetPooledBlast() : nullptr;
    if (!ring) return;  // every ring in use: this blast shows none
    // Placed before it is activated, because the ring starts drawing as soon as it is enabled.
    ring->transform().SetPosition(transform().position());
    ring->SetActive(true);
}

void BombItem::PlayExplode(bool isDead) {
    // Must be set before the routine runs: explode switches the boundary off, and
    // BombBoundary::OnDisable asks IsExploding to decide whether to leave the time scale to the
    // bomb.
    exploding_ = true;
    StartCoroutine(explode(isDead));
}

engine::Routine BombItem::explode(bool isDead) {
    if (MusicsManager* sound = MusicsManager::instance) sound->PlayExplode(true);
    if (isDead) {
        if (GameManager* game = GameManager::instance) game->LoseBy(LoseReason::Bomb);
        if (PlayerController* p = player.get()) p->SetSpeed(DYING_SPEED);
    }
    if (explodeVfx) {
        explodeVfx->gameObject()->SetActive(true);
        explodeVfx->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        explodeVfx->Play();
    }
    if (itemSprite) itemSprite->SetEnabled(false);
    if (boundary) boundary->SetActive(false);
    SpreadBlast();
    if (isDead) {
        co_await engine::WaitForSeconds(DEATH_DELAY);
        if (PlayDisplay* ui = PlayDisplay::current) ui->AnimHungerDead();
    }
    co_await engine::WaitForSeconds(END_DELAY);
    if (GameManager* game = GameManager::instance) game->SetTimeScale(1);
    gameObject()->SetActive(false);
}

}  // namespace reefbite
