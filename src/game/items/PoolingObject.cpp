/*
 * Builds a fixed set of inactive copies and lends them by scanning for the first inactive one; an
 * object's own active flag is the only record of whether it is in use.
 */
#include "game/items/PoolingObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace reefbite {

void PoolingObject::Awake() {
    pooledObjects.clear();
    if (!objectToPool) {
        if (amountToPool > 0) engine::Debug::LogError("Pool " + gameObject()->name + ": no template to pool");
        return;
    }
    FillPool(*objectToPool, amountToPool, pooledObjects);
}

void PoolingObject::FillPool(const engine::Template& t, int count, std::vector<engine::GameObject*>& out) {
    // A shallow copy that lands inactive: no hook of the copy runs until it is lent out.
    engine::Template inactive = t;
    inactive.active = false;
    for (int i = 0; i < count; ++i) out.push_back(engine::Instantiate(inactive, gameObject()));
}

// The limit is cut to the list's size, so a limit of 5 over 3 objects scans 3. Null and destroyed
// entries are passed over. Nothing is reserved here: until the caller activates the object, the
// next call returns the same one.
engine::GameObject* PoolingObject::FirstFree(const std::vector<engine::GameObject*>& objects, int limit) {
    const int n = std::min(limit, static_cast<int>(objects.size()));
    for (int i = 0; i < n; ++i)
        if (objects[i] && !objects[i]->isDestroyed() && !objects[i]->activeSelf()) return objects[i];
    return nullptr;
}

engine::GameObject* PoolingObject::GetPooledObject() const {
    return FirstFree(pooledObjects, amountToPool);
}

int PoolingObject::GetActiveObjects() const {
    return static_cast<int>(std::count_if(pooledObjects.begin(), pooledObjects.end(),
                                          [](auto* g) { return g && !g->isDestroyed() && g->activeSelf(); }));
}

}  // namespace reefbite
