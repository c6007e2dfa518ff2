/*
 * The countdown starts in OnEnable rather than once at creation, so a reused pool object gets a
 * full LIFETIME again.
 */
#include "game/items/DestroyVFX.h"

#include "engine/core/GameObject.h"

namespace reefbite {

void DestroyVFX::OnEnable() {
    StartCoroutine(destroyAfter());
}

engine::Routine DestroyVFX::destroyAfter() {
    co_await engine::WaitForSeconds(LIFETIME);
    gameObject()->SetActive(false);
}

}  // namespace reefbite
