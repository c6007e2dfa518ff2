#pragma once
// The shared design of the spawners that drift items through a move level (bombs and magic scrolls):
// a fixed pool, at most `itemsPerTime` objects in play, one released every 1 / `rate` seconds at a
// random point of the spawn area, tweened straight up or down to y = +-100 over 100 / `speed`
// seconds. A spawned object leaves play by itself (leaving the camera zone, eaten, exploding).
//
//   while (true) { if (active < itemsPerTime) { Prepare(obj); place; activate; drift; } wait 1/rate; }
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/items/PoolingObject.h"
#include "game/play/LevelData.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Template;
}  // namespace engine

namespace reefbite {

class DriftSpawner : public PoolingObject {
public:
    using Direction = ItemDirection;

    /// Its size bounds the spawn points (disabled: it is only a size).
    engine::BoxCollider2D* spawnArea = nullptr;

    /// Gives a spawner's place in a level template the box of its spawn area.
    static void AddSpawnArea(engine::Template& place, engine::Vec2 size);
    /// Takes the pool and drift settings every spawner of a level file has.
    template <class Data>
    void TakeDrift(const Data& d) {
        amountToPool = d.amountToPool;
        itemsPerTime = d.itemsPerTime;
        speed = d.speed;
        direction = d.direction;
    }
    /// Most objects of this spawner in play at once (at most amountToPool).
    int itemsPerTime = 1;
    /// Spawns per second.
    float rate = 0.2f;
    /// A drift to y = +-100 lasts 100 / speed seconds.
    float speed = 1;
    Direction direction = Direction::Down;
    engine::RoutineHandle moveItemsIE;

    /// Where the drift ends, world y.
    static constexpr float DRIFT_END = 100;

    void Awake() override;
    void OnDestroy() override;
    /// Restarts spawning.
    void MoveItems();
    /// Freezes the objects in play where they are and stops spawning.
    void StopPooling();
    /// Number of pool objects in play.
    int GetActiveItems() const { return GetActiveObjects(); }
    /// A uniform point of the spawn area's box, relative to the spawner.
    engine::Vec3 GetSpawnPos() const;

protected:
    /// Sets up a free pool object before it is placed and activated.
    virtual void PrepareSpawn(engine::GameObject& object) { (void)object; }

private:
    engine::Routine moveItems();
};

}  // namespace reefbite
