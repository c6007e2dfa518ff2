#pragma once
// A fixed pool of inactive copies of one template. The pool is filled once, when it is created, with
// `amountToPool` inactive children; GetPooledObject lends the first free one (the caller places and
// activates it), and an object returns by deactivating itself. Nothing is created during play: when
// every object is in use the pool answers none and the caller does without.
// Item spawners and the scene's effect pools derive from it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace reefbite {

class PoolingObject : public engine::Component {
public:
    /// The pool, in creation order.
    std::vector<engine::GameObject*> pooledObjects;
    /// What fills the pool.
    std::shared_ptr<const engine::Template> objectToPool;
    /// Pool size.
    int amountToPool = 0;

    /// Fills the pool. Pools that override it call this (their own steps before or after, as needed).
    void Awake() override;
    /// The first object among the first amountToPool that is not active; null when all are in use.
    virtual engine::GameObject* GetPooledObject() const;
    /// Number of pool objects in use.
    int GetActiveObjects() const;

protected:
    /// Builds `count` inactive copies of `t` under this pool's object and appends them to `out`.
    void FillPool(const engine::Template& t, int count, std::vector<engine::GameObject*>& out);
    /// The first inactive object of `objects` among its first `limit`.
    static engine::GameObject* FirstFree(const std::vector<engine::GameObject*>& objects, int limit);
};

}  // namespace reefbite
