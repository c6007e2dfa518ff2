/*
 * Owns the game objects through objects_ and drives their components' hooks in phases, with raw
 * component pointers kept in behaviours_, in the filtered cache running_ and in startQueue_.
 * Removal takes two steps: Destroy flags and queues the target, then FlushDestroyed runs the last
 * hooks, drops the raw pointers and frees the memory. The update phases take their list from
 * Running(), which refilters behaviours_ only when runningDirty_ is set, and check the live flags
 * again before each hook. A component gets no update hook until RunStarts has set started_ on it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Routine.h"

namespace engine {
namespace {
Scene* gScene = nullptr;
}

Scene::Scene() = default;
Scene::~Scene() {
    Clear();
}

Scene* Scene::Current() {
    return gScene;
}
void Scene::SetCurrent(Scene* s) {
    gScene = s;
}

// The object lives on the heap, so the returned pointer stays good when objects_ grows. Both ends
// of the link are written here: parent_ on the new transform and children_ on the parent's. Under
// an inactive parent the object starts inactive, and it takes the parent's scene handle rather
// than creationHandle_.
GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, name);
    GameObject* g = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        g->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&g->transform_);
        g->transform_.MarkSubtreeDirty();
        g->activeInHierarchy_ = parent->activeInHierarchy_;
        g->sceneHandle_ = parent->sceneHandle_;
    } else {
        g->activeInHierarchy_ = true;
        g->sceneHandle_ = creationHandle_;
    }
    return g;
}

void Scene::MoveToScene(GameObject* root, int handle) {
    if (!root || root->parent()) return;
    root->SetSceneHandle(handle);
}

void Scene::DestroySceneObjects(int handle) {
    for (GameObject* g : RootsOf(handle)) Destroy(g);
}

std::vector<GameObject*> Scene::RootsOf(int handle) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent() && !o->destroyed_ && o->sceneHandle_ == handle) out.push_back(o.get());
    return out;
}

// Call once per component: there is no duplicate check, and a second entry would get every update
// hook twice.
void Scene::Register(Component* c) {
    behaviours_.push_back(c);
    runningDirty_ = true;
}

void Scene::Unregister(Component* c) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), c);
    if (it != behaviours_.end()) behaviours_.erase(it);
    // running_ may still hold c, so the flag must be set to have the list refiltered before a
    // phase reads it again.
    runningDirty_ = true;
}

const std::vector<Component*>& Scene::Running() {
    if (runningDirty_) {
        running_.clear();
        for (Component* c : behaviours_)
            if (c->enableCalled_ && !c->destroyed_) running_.push_back(c);
        runningDirty_ = false;
    }
    return running_;
}

void Scene::QueueStart(Component* c) {
    if (c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

// Flags the whole subtree at once, so a later Destroy on a descendant returns early and only the
// top object is queued.
void Scene::MarkDestroyed(GameObject* g) {
    g->destroyed_ = true;
    g->ComponentsChanged();
    for (auto& c : g->components_) c->destroyed_ = true;
    for (Transform* ch : g->transform_.children_) MarkDestroyed(ch->gameObject());
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    destroyQueue_.push_back(object);
    MarkDestroyed(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    if (component->gameObject_) component->gameObject_->ComponentsChanged();
    componentDestroyQueue_.push_back(component);
}

// Goes to the scene that holds the object, which need not be Current().
void Destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->Destroy(object);
}
void Destroy(Component* component) {
    if (component && component->gameObject()) component->gameObject()->scene()->Destroy(component);
}

// Each pass handles queued components first, then queued objects, so an object destroyed by a
// component's hook still goes in the same pass. The pass limit keeps hooks that destroy something
// every time from hanging the frame; what remains stays queued for the next call.
void Scene::FlushDestroyed() {
    // Hooks run here may destroy more: loop until nothing is left.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        // Swapping the queue into a local lets hooks queue more without disturbing this loop.
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject* g = c->gameObject_;
            if (g->destroyed_) continue;  // goes with its object below
            if (c->enableCalled_) {
                // Cleared before the hook, so code called from OnDisable already sees the
                // component as disabled.
                c->enableCalled_ = false;
                runningDirty_ = true;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            // Routines and raw pointers to the component must be gone before the erase from
            // components_ below frees it.
            if (Scheduler* s = Scheduler::Current()) s->StopAllOf(c);
            Unregister(c);
            std::erase(startQueue_, c);
            auto& v = g->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
            g->ComponentsChanged();
        }

        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        std::vector<GameObject*> subtree;
        for (GameObject* g : objs) {
            // A root of a destroyed subtree may itself lie inside another destroyed subtree.
            bool insideOther = false;
            // If child B was destroyed before its parent A, both are queued. B is skipped here
            // because the walk from A reaches it; otherwise its OnDestroy would run twice.
            for (GameObject* p = g->parent(); p; p = p->parent())
                if (std::find(objs.begin(), objs.end(), p) != objs.end()) insideOther = true;
            if (insideOther) continue;
            g->PropagateActive(false);
            // Visits a parent before its descendants and later siblings first: for g with children
            // A and B the order is g, B, A. Nothing is freed yet, so OnDestroy can still reach the
            // rest of the subtree.
            std::vector<GameObject*> stack{g};
            while (!stack.empty()) {
                GameObject* x = stack.back();
                stack.pop_back();
                subtree.push_back(x);
                for (auto& c : x->components_)
                    if (c->awoken_) c->OnDestroy();
                for (Transform* ch : x->transform_.children_) stack.push_back(ch->gameObject());
            }
            // A surviving parent must not keep a pointer to a transform that is about to be freed.
            if (Transform* p = g->transform_.parent_) std::erase(p->children_, &g->transform_);
            g->transform_.parent_ = nullptr;
            g->transform_.MarkSubtreeDirty();
        }
        // Only components were queued, so there is nothing to sweep; the loop condition decides on
        // another pass.
        if (subtree.empty()) continue;
        for (GameObject* x : subtree) x->sceneIndex_ = -2;  // marks for the sweep below
        // These sweeps read the mark through gameObject_, so they have to finish before objects_
        // releases the objects.
        std::erase_if(behaviours_, [](Component* c) { return c->gameObject_->sceneIndex_ == -2; });
        runningDirty_ = true;
        std::erase_if(startQueue_, [](Component* c) { return c->gameObject_->sceneIndex_ == -2; });
        if (Scheduler* s = Scheduler::Current())
            for (GameObject* x : subtree) s->StopAllOf(x);
        std::erase_if(objects_, [](const auto& o) { return o->sceneIndex_ == -2; });
    }
}

void Scene::Clear() {
    for (auto& o : objects_)
        if (!o->parent()) Destroy(o.get());
    // The flush runs the last hooks while the lists are intact. The clears then drop whatever is
    // left, such as objects those hooks created.
    FlushDestroyed();
    objects_.clear();
    behaviours_.clear();
    running_.clear();
    runningDirty_ = true;
    startQueue_.clear();
}

void Scene::RunStarts() {
    for (int guard = 0; guard < 16 && !startQueue_.empty(); ++guard) {
        std::vector<Component*> q;
        // A component queued by a Start hook lands in the emptied startQueue_ and is started in
        // the next round of this same call, up to the round limit.
        q.swap(startQueue_);
        for (Component* c : q) {
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_) continue;
            if (!c->enableCalled_) continue;  // queued again when next enabled
            // Set before the hook, so a component that is queued again from inside its own Start
            // is not started twice.
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate() {
    const std::vector<Component*>& list = Running();  // not rebuilt while the hooks run
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The list is a snapshot, so the flags are read again: a component disabled or destroyed
        // by an earlier hook in this phase is skipped.
        if (c->enableCalled_ && c->started_ && !c->destroyed_) c->FixedUpdate();
    }
}

void Scene::RunUpdate() {
    const std::vector<Component*>& list = Running();  // not rebuilt while the hooks run
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->enableCalled_ && c->started_ && !c->destroyed_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    const std::vector<Component*>& list = Running();  // not rebuilt while the hooks run
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->enableCalled_ && c->started_ && !c->destroyed_) c->LateUpdate();
    }
}

void Scene::BroadcastPause(bool paused) {
    // Walks behaviours_ itself, which hooks may change. Fixing n leaves out components added
    // meanwhile, the size check covers a shrinking list, and indexing survives a reallocation.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i)
        if (behaviours_[i]->enableCalled_) behaviours_[i]->OnApplicationPause(paused);
}

void Scene::BroadcastQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i)
        if (behaviours_[i]->enableCalled_) behaviours_[i]->OnApplicationQuit();
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent() && !o->destroyed_) out.push_back(o.get());
    return out;
}

// Scans in creation order at any depth, so among equal names the oldest match wins. Objects
// already marked destroyed are passed over even before the flush.
GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && o->activeInHierarchy_ && !o->destroyed_) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy_ && !o->destroyed_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

}  // namespace engine
