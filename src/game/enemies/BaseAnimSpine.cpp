#include "game/enemies/BaseAnimSpine.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/SkeletonPort.h"

namespace reefbite {

namespace {
constexpr const char* BITE_EVENT = "attack";
}

void ActionEvent::Invoke() const {
    // Copy so a listener that rewires this event does not invalidate the loop.
    const auto listeners = listeners_;
    for (const auto& fn : listeners)
        if (fn) fn();
}

void BaseAnimSpine::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonPort>();
}

void BaseAnimSpine::Start() { Subscribe(); }

void BaseAnimSpine::Subscribe() {
    if (!skeletonAnimation || subscribed_) return;
    subscribed_ = true;
    skeletonAnimation->onComplete = [this](const std::string& anim) { OnAnimationComplete(anim); };
    skeletonAnimation->onEvent = [this](const std::string& ev) { HandleSpineEvent(ev); };
}

void BaseAnimSpine::OnDestroy() {
    if (skeletonAnimation && subscribed_) {
        skeletonAnimation->onComplete = nullptr;
        skeletonAnimation->onEvent = nullptr;
    }
    subscribed_ = false;
}

BaseAnimSpine::AnimEventAction& BaseAnimSpine::BiteEntry() {
    if (listAnimEventAction.empty()) listAnimEventAction.emplace_back();
    return listAnimEventAction[0];
}

void BaseAnimSpine::Init() {
    Enemy* owner = gameObject()->GetComponentInParent<Enemy>();
    if (owner) {
        AnimEventAction& bite = BiteEntry();
        bite.action.RemoveAllListeners();
        bite.animEvent = BITE_EVENT;
        // Refs: the body may outlive a listener's fish only by a frame, but a stale call must be a no-op.
        engine::Ref<Enemy> fish = owner->ref<Enemy>();
        bite.action.AddListener([fish] {
            if (Enemy* e = fish.get()) e->EatEnemy();
        });
        bite.action.AddListener([fish] {
            if (Enemy* e = fish.get()) e->EatPlayer();
        });
    }
    SetState(AttackState::Idle, true);
}

void BaseAnimSpine::Test() { SetState(AttackState::Idle, true); }

void BaseAnimSpine::SetState(AttackState state, bool isLoop) {
    if (!skeletonAnimation) return;
    _currentState = state;
    auto play = [&](const std::string& anim, float speed, bool resetPose) {
        if (resetPose) skeletonAnimation->SetSlotsToSetupPose();
        skeletonAnimation->SetAnimation(animLayer, anim, isLoop, speed);
    };
    switch (state) {
        case AttackState::Move: play(moveAnim, animSpeedMove, true); break;
        case AttackState::Idle: play(idleAnim, animSpeedIdle, true); break;
        case AttackState::Attack:
            play(attackAnim, animSpeedAttack, true);
            onStartAttack.Invoke();
            break;
        case AttackState::Skill:
            play(skillAnim, animSpeedSkill, false);
            onAttack.Invoke();
            break;
        case AttackState::Hit:
            play(hitAnim, animSpeedHit, false);
            onAttack.Invoke();
            break;
        case AttackState::None: break;
    }
}

void BaseAnimSpine::HandleSpineEvent(const std::string& eventName) {
    // Index loop: an action may re-wire the list (a re-skin calls Init on a new body, not this one,
    // but a listener could still add entries).
    for (size_t i = 0; i < listAnimEventAction.size(); ++i)
        if (listAnimEventAction[i].animEvent == eventName) listAnimEventAction[i].action.Invoke();
}

void BaseAnimSpine::OnAnimationComplete(const std::string& animationName) {
    if ((_currentState == AttackState::Hit && animationName == hitAnim) ||
        (_currentState == AttackState::Attack && animationName == attackAnim))
        SetState(AttackState::Idle, true);
}

void BaseAnimSpine::SetNewSkinSkeelekton(int level) {
    if (!skeletonAnimation) return;
    skeletonAnimation->SetSkin(std::to_string(level));
    skeletonAnimation->SetSlotsToSetupPose();
    skeletonAnimation->ApplyState();
}

int BaseAnimSpine::GetNumberSkinInData() const { return skeletonAnimation ? skeletonAnimation->SkinCount() : 0; }

void BaseAnimSpine::SetSortingLayerView(int index) {
    if (skeletonAnimation) skeletonAnimation->SetSortingOrder(index);
}

void BaseAnimSpine::SetSkeletonLayer(int layer) {
    const char* name = layer == 1 ? "Player" : layer == 0 ? "Default" : nullptr;
    if (!name) return;
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        r->SetSortingLayer(name);
}

void BaseAnimSpine::SetInitialSkinSkelekton() {
    if (skeletonAnimation) skeletonAnimation->SetInitialSkinName("default");
}

}  // namespace reefbite
