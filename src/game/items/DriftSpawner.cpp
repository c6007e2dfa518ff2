/*
 * Runs an endless coroutine that takes free objects from the pool, lets the subclass prepare them
 * and hands their movement to a tween that deactivates them at the end. MoveItems stops the
 * earlier loop through the shared moveItemsIE handle before starting another, so two loops do not
 * spawn side by side. Tweens belong to the object's transform, so they are killed on stop, before
 * reuse and on destruction.
 */
#include "game/items/DriftSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

namespace reefbite {

void DriftSpawner::AddSpawnArea(engine::Template& place, engine::Vec2 size) {
    place.Add<engine::BoxCollider2D>([size](engine::BoxCollider2D& c) {
        c.size = size;
        c.isTrigger = true;
        c.SetEnabled(false);  // only its size is used: the spawner finds the box when it wakes
    });
}

void DriftSpawner::Awake() {
    PoolingObject::Awake();
    // A box assigned beforehand is kept; otherwise the spawner takes the one on its own object,
    // where AddSpawnArea puts it.
    if (!spawnArea) spawnArea = GetComponent<engine::BoxCollider2D>();
}

void DriftSpawner::OnDestroy() {
    for (int i = 0; i < amountToPool && i < static_cast<int>(pooledObjects.size()); ++i)
        if (engine::GameObject* g = pooledObjects[static_cast<size_t>(i)]) engine::DOKill(g->transform());
}

void DriftSpawner::MoveItems() {
    StopPooling();
    moveItemsIE = StartCoroutine(moveItems());
}

void DriftSpawner::StopPooling() {
    for (engine::GameObject* g : pooledObjects)
        if (g && !g->isDestroyed() && g->activeSelf()) engine::DOKill(g->transform());
    StopCoroutine(moveItemsIE);
}

engine::Vec3 DriftSpawner::GetSpawnPos() const {
    const engine::Vec2 size = spawnArea ? spawnArea->size : engine::Vec2{};
    const float x = engine::Random::Range(-size.x / 2, size.x / 2);
    const float y = engine::Random::Range(-size.y / 2, size.y / 2);
    return {x, y, 0};
}

engine::Routine DriftSpawner::moveItems() {
    // A rate of 0.2 gives a 5 second wait; zero or less falls back to 1 second, which avoids a
    // division by zero.
    const double period = rate > 0 ? 1.0 / rate : 1.0;
    while (true) {
        if (GetActiveItems() < itemsPerTime)
            if (engine::GameObject* g = GetPooledObject()) {
                PrepareSpawn(*g);
                engine::Transform& t = g->transform();
                // An object that left play early can still have its old drift, which would pull it
                // off the new path and deactivate it too soon.
                engine::DOKill(t);
                t.SetLocalPosition(GetSpawnPos());
                g->SetActive(true);
                const float end = direction == Direction::Up ? DRIFT_END : -DRIFT_END;
                // The time is that of a full 100 units, whatever the starting height: speed 2
                // gives 50 seconds.
                const float time = speed > 0 ? DRIFT_END / speed : DRIFT_END;
                // Back to the pool at the end of the drift, also when it never crossed the camera zone.
                engine::DOMoveY(t, end, time).OnComplete([ref = g->ref()] {
                    if (engine::GameObject* o = ref.get()) o->SetActive(false);
                });
            }
        co_await engine::WaitForSeconds(period);
    }
}

}  // namespace reefbite
