/*
 * Answers identity queries from the owning GameObject, passes routine calls to the current
 * Scheduler and turns enable changes into hooks. The identity queries need an attached component,
 * as gameObject_ is null before that; SetEnabled and StartCoroutine check for it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Here only the flag changes and no hook fires; ActivateComponent reads the flag when the
    // object is activated.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->building_) return;
    if (e)
        gameObject_->ActivateComponent(*this);
    else
        gameObject_->DeactivateComponent(*this);
}

// Follows the hooks, not the flags: still false during Awake, already true inside OnEnable.
bool Component::isActiveAndEnabled() const {
    return enableCalled_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Scheduler* s = Scheduler::Current();
    if (!s || !gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        if (gameObject_)
            Debug::LogWarning("Routine not started: object '" + gameObject_->name + "' is inactive");
        return {};
    }
    return s->Start(std::move(routine), this, gameObject_);
}

void Component::StopCoroutine(RoutineHandle& handle) {
    if (Scheduler* s = Scheduler::Current()) s->Stop(handle);
    handle = {};
}

void Component::StopAllCoroutines() {
    if (Scheduler* s = Scheduler::Current()) s->StopAllOf(this);
}

}  // namespace engine
