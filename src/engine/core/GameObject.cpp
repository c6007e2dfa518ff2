/*
 * Keeps a scene object's components and its place in the hierarchy consistent. Active state is the
 * link between them: attaching, switching or re-parenting updates activeInHierarchy_, and that
 * change runs the component hooks on the object first and then down its children. Hooks may call
 * back into the same object, so flags are set before each hook and checked again after it. While
 * building_ is set, flags and links change but no hooks run from here.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Shared by all objects, so two objects never show the same number, even if one is later allocated
// at the other's address.
uint64_t gComponentsVersion = 0;  // the last number handed out
}

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(this), componentsVersion_(++gComponentsVersion) {}

void GameObject::ComponentsChanged() {
    componentsVersion_ = ++gComponentsVersion;
}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    return transform_.parent_ ? transform_.parent_->gameObject() : nullptr;
}

GameObject* GameObject::Find(const std::string& nameOrPath) const {
    Transform* t = transform_.Find(nameOrPath);
    return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::GetChild(int i) const {
    Transform* t = transform_.GetChild(i);
    return t ? t->gameObject() : nullptr;
}

// The back pointer is set before anything else because a component's own lookups go through
// gameObject_. On an inactive or building object the hooks wait for a later activation.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ComponentsChanged();
    scene_->Register(raw);
    if (activeInHierarchy_ && !building_) ActivateComponent(*raw);
}

// Awake runs once in a component's life, OnEnable once per enabling. Both flags are set before
// their hook, so a nested activation from inside the hook doesn't run it twice.
void GameObject::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (!activeInHierarchy_ || !c.enabled_ || c.enableCalled_ || c.destroyed_) return;
    c.enableCalled_ = true;
    scene_->RunningChanged();
    c.OnEnable();
    if (!c.started_) scene_->QueueStart(&c);
}

// enableCalled_ pairs the hooks: a component that never got OnEnable gets no OnDisable.
void GameObject::DeactivateComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    scene_->RunningChanged();
    c.OnDisable();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (building_) return;
    GameObject* p = parent();
    PropagateActive(active && (p ? p->activeInHierarchy_ : true));
}

// The early return on an unchanged state ends recursion and makes repeated calls harmless.
void GameObject::PropagateActive(bool active) {
    if (activeInHierarchy_ == active) return;
    activeInHierarchy_ = active;
    const size_t n = components_.size();
    if (active) {
        // Components a hook adds lie beyond n; Attach has already activated them, since the flag
        // is set by then.
        for (size_t i = 0; i < n && i < components_.size(); ++i) {
            if (!activeInHierarchy_) return;  // a hook deactivated us again
            ActivateComponent(*components_[i]);
        }
    } else {
        for (size_t i = 0; i < n && i < components_.size(); ++i) DeactivateComponent(*components_[i]);
        // Runs after the OnDisable hooks, so routines those hooks start for this object end too.
        if (Scheduler* s = Scheduler::Current()) s->StopAllOf(this);
    }
    // Children may be re-parented by hooks: walk a copy.
    std::vector<Transform*> kids = transform_.children_;
    for (Transform* ch : kids) {
        // A hook flipped the state back, and that nested call has already dealt with the children.
        if (activeInHierarchy_ != active) return;
        GameObject* g = ch->gameObject();
        if (g->transform_.parent_ != &transform_) continue;
        if (g->activeSelf_) g->PropagateActive(active);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent())
        if (p == this) return;  // would make a cycle
    // World values must be read while the old parent is still linked.
    Vec3 wp = transform_.position();
    float wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();
    if (Transform* old = transform_.parent_) {
        auto& sib = old->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &transform_));
    }
    transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        newParent->transform_.children_.push_back(&transform_);
        SetSceneHandle(newParent->sceneHandle_);  // a child belongs to its parent's scene
    }
    transform_.MarkSubtreeDirty();
    if (worldPositionStays) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; under a parent scale of
        // 0 the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    if (!building_) PropagateActive(activeSelf_ && (newParent ? newParent->activeInHierarchy_ : true));
}

void GameObject::SetSceneHandle(int handle) {
    sceneHandle_ = handle;
    for (Transform* ch : transform_.children_) ch->gameObject()->SetSceneHandle(handle);
}

}  // namespace engine
