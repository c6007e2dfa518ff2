#pragma once
// The base of every behaviour attached to a GameObject. Hooks fire in the order of a component engine:
// Awake (once, the first time the object is active in the hierarchy), OnEnable, Start (once, before the
// first frame in which it is active and enabled), FixedUpdate (each physics step), OnTriggerEnter2D /
// OnTriggerExit2D (after the step), Update, LateUpdate, OnDisable, OnDestroy.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Scene;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling fires OnEnable / OnDisable when the object is active.
    void SetEnabled(bool e);
    /// Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;
    /// Destroyed this frame (freed at its end) or before.
    bool isDestroyed() const { return destroyed_; }

    /// Starts a routine owned by this component's object. The routine runs to its first wait at once.
    /// It ends when the object is deactivated or destroyed. Returns an empty handle if the object is
    /// inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// A weak handle to this component.
    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(static_cast<T*>(this), token_);
    }

    // Hooks. Override what you need.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A trigger collider of this object started or stopped touching `other`.
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
    /// The first touch began on a collider of this object (colliders on layer 2 never get taps).
    virtual void OnTap() {}
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    LifeToken token_ = std::make_shared<int>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable fired and OnDisable not yet
    bool destroyed_ = false;
    bool startQueued_ = false;
    int sceneIndex_ = -1;
};

}  // namespace engine
