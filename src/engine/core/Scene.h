#pragma once
// The scene: every GameObject and the per-frame hooks of their components.
//
// Components register here when attached. The frame loop calls the phase methods: RunStarts before
// physics and again before Update (so components created during a step start before their first
// Update), FixedUpdate per physics step, Update, LateUpdate, and FlushDestroyed at frame end. Iteration
// is by index over a snapshot size, so components added during a phase wait for the next one, and
// nothing is freed while a phase runs: Destroy only marks and FlushDestroyed frees.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    static void SetCurrent(Scene* s);

    /// A new, active object at the root (or under `parent`).
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Marks the object and its subtree for removal at frame end; OnDisable/OnDestroy run then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Frees what was destroyed this frame. The frame loop calls it at frame end.
    void FlushDestroyed();
    /// Destroys everything now (scene teardown).
    void Clear();

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Calls OnApplicationPause / OnApplicationQuit on every active component.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    /// Root objects in creation order.
    std::vector<GameObject*> roots() const;
    /// First active object with this name anywhere (roots first), or nullptr.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : behaviours_)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
                return t;
        return nullptr;
    }
    int objectCount() const { return static_cast<int>(objects_.size()); }

    /// The loaded scene that new root objects join (SceneManager sets it; 0, none, until a scene loads).
    int creationHandle() const { return creationHandle_; }
    void SetCreationHandle(int handle) { creationHandle_ = handle; }
    /// Moves a root object, with its subtree, into the loaded scene `handle`.
    void MoveToScene(GameObject* root, int handle);
    /// Destroys every root object of the loaded scene `handle` (at frame end, as Destroy does).
    void DestroySceneObjects(int handle);
    /// Root objects of the loaded scene `handle`, in creation order.
    std::vector<GameObject*> RootsOf(int handle) const;

private:
    friend class GameObject;
    void Register(Component* c);
    void Unregister(Component* c);
    /// The enabled components in creation order, rebuilt after anything was enabled, disabled,
    /// added or removed: the frame's hooks walk these instead of every pooled, sleeping one.
    const std::vector<Component*>& Running();
    void RunningChanged() { runningDirty_ = true; }
    void QueueStart(Component* c);
    void MarkDestroyed(GameObject* g);
    void FreeObject(GameObject* g);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;
    std::vector<Component*> running_;
    bool runningDirty_ = true;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int phaseDepth_ = 0;
    int creationHandle_ = 0;
};

/// Convenience for game code: the current scene's Destroy.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
