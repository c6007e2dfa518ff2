#pragma once
// The game's entry point before the first scene: hooks the scene-loaded handler, creates the services
// that live for the whole process, subscribes the low-memory handler and switches the debug log off.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "services/Singleton.h"

namespace reefbite {

/// An empty class, there for events the game may name.
class GameEvents {
public:
    GameEvents() = default;
};

class ApplicationStart {
public:
    /// Once per process, before the first scene. With `keepDebugLog` (--verbose) the log stays on.
    static void OnStartBeforeSceneLoad(bool keepDebugLog = false);
    /// Subscribes OnSceneLoaded to the engine's scene-loaded event (once per engine).
    static void RegisterSceneEvent();
    static void RegisterServices();
    static void RegisterAppFlyer();
    /// The engine's low-memory event: unreferenced assets are let go.
    static void OnLowMemory();
    /// The scene-loaded handler: logs the scene's name and asks for the ad client.
    static void OnSceneLoaded(const std::string& sceneName);
    /// Drops the subscriptions made for the current engine (the services stop).
    static void Unregister();

    /// A new object named after T that lives for the whole process, with a T on it.
    template <class T>
    static T* RegisterMonoService(const std::string& typeName) {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        engine::GameObject* go = scene->CreateObject(typeName);
        if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }
    template <class T>
    static T& RegisterService() {
        T& t = SingletonClass<T>::Instance();
        t.Init();
        return t;
    }
    /// A new copy of the built-in template at `path`; the T on its root, or null (with an error line)
    /// when there is no such template or it carries no T.
    template <class T>
    static T* RegisterPrefabService(const std::string& path) {
        std::shared_ptr<const engine::Template> t = engine::Resources::Load(path);
        if (!t) {
            engine::Debug::LogError("No built-in resource at " + path);
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*t);
        T* service = copy->GetComponent<T>();
        if (!service) engine::Debug::LogError("The resource at " + path + " has no such component");
        return service;
    }
    static bool sceneEventRegistered() { return sceneEventRegistered_; }

private:
    static inline bool sceneEventRegistered_ = false;
};

}  // namespace reefbite
