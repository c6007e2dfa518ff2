#pragma once
// The base of the scene-wide effect pools: a PoolingObject that publishes itself in the static
// `instance` of its own class when it is created, so any component reaches it without a reference.
// There is one pool of each kind per scene; a destroyed pool unpublishes itself.
#include "game/items/PoolingObject.h"

namespace reefbite {

template <class Self>
class EffectPool : public PoolingObject {
public:
    static inline Self* instance = nullptr;

    void Awake() override {
        instance = static_cast<Self*>(this);
        PoolingObject::Awake();
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace reefbite
