#pragma once
// Generic singleton bases of the services that exist once and outlive scene changes.
//
// Singleton<T> is a component: Instance() finds the active T in the loaded scenes or makes one on a new
// object; the first T created becomes the instance and survives scene loads, and a later copy removes
// its whole object when it is created. SingletonClass<T> is a plain object made on first use. IService is the
// one-operation interface of services started by ApplicationStart::RegisterService.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace reefbite {

class IService {
public:
    virtual ~IService() = default;
    virtual void Init() = 0;
};

template <class T>
class Singleton : public engine::Component {
public:
    /// The T in use: the first one created; found in the loaded scenes or made on demand. Null only
    /// when no engine runs.
    static T* Instance() {
        if (T* t = _instance.get(); t && !t->gameObject()->isDestroyed()) return t;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        if (T* found = scene->FindObjectOfType<T>()) {
            _instance = found->template ref<T>();
            return found;
        }
        _instance.reset();
        engine::GameObject* go = scene->CreateObject("");
        T* made = go->AddComponent<T>();  // Awake runs on attach and takes the instance
        if (!_instance) _instance = made->template ref<T>();
        return made;
    }
    /// The instance without creating one (null when none).
    static T* Existing() { return _instance.get(); }

    /// Creation: the first copy becomes the instance; a later copy destroys its whole object.
    void Awake() override {
        if (T* t = _instance.get(); t && t->gameObject()->isDestroyed()) _instance.reset();
        if (!_instance) {
            _instance = static_cast<T*>(this)->template ref<T>();
            if (engine::SceneManager* scenes = engine::SceneManager::Current())
                scenes->DontDestroyOnLoad(gameObject());
            OnAwake();
        } else if (_instance.get() != this) {
            engine::Destroy(gameObject());
        }
    }
    virtual void OnAwake() {}
    virtual void Init() {}

protected:
    static inline engine::Ref<T> _instance;
};

template <class T>
class SingletonClass {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace reefbite
