/*
 * Deactivates the object once the camera zone's collider has left its trigger; other colliders are
 * ignored.
 */
#include "game/items/ItemToPool.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace reefbite {

void ItemToPool::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && other->CompareTag("CameraZone")) gameObject()->SetActive(false);
}

}  // namespace reefbite
