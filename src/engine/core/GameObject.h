#pragma once
// A scene object: name, tag, physics layer, active flag, a Transform and its components.
// Objects live in the Scene; create them with Scene::CreateObject or Instantiate, remove them with
// Destroy (takes effect at frame end).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Template;
struct TemplateBuilder;

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    /// Physics layer 0..31. Layer 2 ("Ignore Raycast") never receives taps.
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    /// The handle of the loaded scene this object belongs to (SceneManager); children share their
    /// parent's. 0 is the scene of objects that survive scene loads.
    int sceneHandle() const { return sceneHandle_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object and so its whole subtree. Awake runs the first time an
    /// object becomes active in the hierarchy; deactivation fires OnDisable and ends its routines.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isDestroyed() const { return destroyed_; }

    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* parent() const;
    /// Direct child by name (or "a/b" path), nullptr when absent.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* GetChild(int i) const;
    int childCount() const { return transform_.childCount(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// This object first, then its children depth-first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then up through its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added to this object or destroyed on it (or the object is
    /// destroyed), to a number no object has had before: a lookup cached with it stays right while
    /// the number is the same.
    uint64_t componentsVersion() const { return componentsVersion_; }

    Ref<GameObject> ref() { return Ref<GameObject>(this, token_); }
    const LifeToken& token() const { return token_; }

private:
    friend class Scene;
    friend class Component;
    friend struct TemplateBuilder;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool active);
    void SetSceneHandle(int handle);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void ComponentsChanged();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken token_ = std::make_shared<int>(0);
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool building_ = false;  // inside Instantiate: hooks wait until the tree is complete
    int sceneIndex_ = -1;
    int sceneHandle_ = 0;
    uint64_t componentsVersion_;
};

// Component lookups defined here, where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
