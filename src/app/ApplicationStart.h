#pragma once
// The game's entry point before the first scene: hooks the scene-loaded handler, creates the services
// that live for the whole process, subscribes the low-memory handler and switches the debug log off.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/Singleton.h"

namespace reefbite {

class ApplicationStart {
public:
    /// Once per process, before the first scene. With `keepDebugLog` (--verbose) the log stays on.
    static void OnStartBeforeSceneLoad(bool keepDebugLog = false);
    static void RegisterSceneEvent();
    static void RegisterServices();
    static void RegisterAppFlyer();
    static void OnLowMemory();
    /// The scene-loaded handler: the app calls it after every scene it loads (the first included).
    static void OnSceneLoaded(const std::string& sceneName);

    /// A new object named after T that lives for the whole process, with a T on it.
    template <class T>
    static T* RegisterMonoService(const std::string& typeName) {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        engine::GameObject* go = scene->CreateObject(typeName);
        persistentObjects().push_back(go->ref());
        return go->AddComponent<T>();
    }
    template <class T>
    static T& RegisterService() {
        T& t = SingletonClass<T>::Instance();
        t.Init();
        return t;
    }
    /// Objects that outlive scene changes (the scene loader keeps them).
    static std::vector<engine::Ref<engine::GameObject>>& persistentObjects();
    static bool sceneEventRegistered() { return sceneEventRegistered_; }

private:
    static inline bool sceneEventRegistered_ = false;
};

}  // namespace reefbite
