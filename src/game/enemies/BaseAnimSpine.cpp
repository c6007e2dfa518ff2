/*
 * Maps game states to skeleton animations and routes named events of those animations back into
 * the eating code. Init binds the bite entry to the player or enemy found above the body and
 * starts Idle. SetState(Attack) plays the attack, whose event travels through HandleSpineEvent to
 * the bite, and whose completion travels through OnAnimationComplete back to Idle. Neither notice
 * arrives until Subscribe has found an animation state, so both Start and Init attempt it.
 */
#include "game/enemies/BaseAnimSpine.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"

namespace reefbite {

namespace {
constexpr const char* BITE_EVENT = "attack";
}

void ActionEvent::Invoke() const {
    // Copy so a listener that rewires this event does not invalidate the loop.
    const auto listeners = listeners_;
    // An empty std::function may sit in the list, and calling one would throw, hence the test.
    for (const auto& fn : listeners)
        if (fn) fn();
}

void BaseAnimSpine::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void BaseAnimSpine::Start() {
    Subscribe();
}

// Succeeds at most once. Without an animation state it leaves subscribed_ false, so a later call
// can try again; a second subscription would run the bite twice for one event.
void BaseAnimSpine::Subscribe() {
    if (!skeletonAnimation || subscribed_) return;
    engine::AnimationState* state = skeletonAnimation->state();
    if (!state) return;
    subscribed_ = true;
    // The state lives on the same object as this wrapper; the ref still guards a wrapper removed alone.
    engine::Ref<BaseAnimSpine> self = ref<BaseAnimSpine>();
    state->AddCompleteListener([self](engine::TrackEntry& entry) {
        if (BaseAnimSpine* w = self.get()) w->OnAnimationComplete(entry.animationName());
    });
    state->AddEventListener([self](engine::TrackEntry&, const engine::EventData& e) {
        if (BaseAnimSpine* w = self.get()) w->HandleSpineEvent(e.name);
    });
}

// The list is public and may have been emptied, so entry 0 is recreated before it is indexed. The
// returned reference is good only until the list grows.
BaseAnimSpine::AnimEventAction& BaseAnimSpine::BiteEntry() {
    if (listAnimEventAction.empty()) listAnimEventAction.emplace_back();
    return listAnimEventAction[0];
}

void BaseAnimSpine::Init() {
    Subscribe();
    if (PlayerController* player = gameObject()->GetComponentInParent<PlayerController>()) {
        AnimEventAction& bite = BiteEntry();
        bite.action.RemoveAllListeners();
        bite.animEvent = BITE_EVENT;
        AddPlayerBite(bite, player);
    }
    // Both owner blocks write entry 0. If a body had both above it, this one would run last and
    // its clearing would replace the player's bite.
    if (Enemy* owner = gameObject()->GetComponentInParent<Enemy>()) {
        AnimEventAction& bite = BiteEntry();
        bite.action.RemoveAllListeners();
        bite.animEvent = BITE_EVENT;
        // Refs: the body may outlive a listener's fish only by a frame, but a stale call must be a no-op.
        engine::Ref<Enemy> fish = owner->ref<Enemy>();
        // Both listeners run on each bite, this one first. EatEnemy and EatPlayer each return
        // early when their own victim does not qualify, so nothing here has to know who was
        // attacked.
        bite.action.AddListener([fish] {
            if (Enemy* e = fish.get()) e->EatEnemy();
        });
        bite.action.AddListener([fish] {
            if (Enemy* e = fish.get()) e->EatPlayer();
        });
    }
    SetState(AttackState::Idle, true);
}

void BaseAnimSpine::AddPlayerBite(AnimEventAction& bite, PlayerController* player) {
    // Whatever is pending is eaten on the bite: the engaged fish, then the items.
    engine::Ref<PlayerController> fish = player->ref<PlayerController>();
    bite.action.AddListener([fish] {
        if (PlayerController* p = fish.get()) p->Bite();
    });
}

void BaseAnimSpine::Test() {
    PlayerController* player = gameObject()->GetComponentInParent<PlayerController>();
    engine::Debug::Log(std::string("Player: ") + (player ? player->gameObject()->name : "none"));
    AnimEventAction& bite = BiteEntry();
    bite.animEvent = BITE_EVENT;
    if (player) {
        engine::Ref<PlayerController> fish = player->ref<PlayerController>();
        bite.action.AddListener([fish] {
            if (PlayerController* p = fish.get()) p->EatEnemy(nullptr);
        });
    }
    SetState(AttackState::Idle, true);
}

void BaseAnimSpine::SetState(AttackState state, bool isLoop) {
    // Without a skeleton the request is not recorded either, so GetState keeps its earlier value.
    if (!skeletonAnimation) return;
    // Stored before the listeners below run, so one that asks GetState or CheckAttack already sees
    // the new state.
    _currentState = state;
    auto play = [&](const std::string& anim, float speed, bool resetPose) {
        // Slots the next animation does not key would otherwise keep the attachments and colours
        // the last one left. Skill and Hit skip this and start from the slots as they are.
        if (resetPose && skeletonAnimation->skeleton()) skeletonAnimation->skeleton()->SetSlotsToSetupPose();
        if (engine::AnimationState* state = skeletonAnimation->state())
            if (engine::TrackEntry* entry = state->SetAnimation(animLayer, anim, isLoop))
                entry->timeScale = speed;
    };
    switch (state) {
        case AttackState::Move:
            play(moveAnim, animSpeedMove, true);
            break;
        case AttackState::Idle:
            play(idleAnim, animSpeedIdle, true);
            break;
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
        case AttackState::None:
            break;
    }
}

// An action that grows the list may move the very entry being invoked. That is tolerable because
// ActionEvent::Invoke works on a local copy of its listeners.
void BaseAnimSpine::HandleSpineEvent(const std::string& eventName) {
    // Index loop: an action may re-wire the list (a re-skin calls Init on a new body, not this one,
    // but a listener could still add entries).
    for (size_t i = 0; i < listAnimEventAction.size(); ++i)
        if (listAnimEventAction[i].animEvent == eventName) listAnimEventAction[i].action.Invoke();
}

void BaseAnimSpine::OnAnimationComplete(const std::string& animationName) {
    // State and name must both match, so a late completion of another animation cannot cut the
    // current state short. Skill is not listed: whoever starts it also chooses what follows.
    if ((_currentState == AttackState::Hit && animationName == hitAnim) ||
        (_currentState == AttackState::Attack && animationName == attackAnim))
        SetState(AttackState::Idle, true);
}

// The order matters: the skin is chosen first, the slot reset then takes its attachments from that
// skin, and ApplyNow puts the running animation back on top without waiting for the next update.
void BaseAnimSpine::SetNewSkinSkeelekton(int level) {
    if (!skeletonAnimation || !skeletonAnimation->skeleton()) return;
    skeletonAnimation->skeleton()->SetSkin(std::to_string(level));
    skeletonAnimation->skeleton()->SetSlotsToSetupPose();
    skeletonAnimation->ApplyNow();
}

int BaseAnimSpine::GetNumberSkinInData() const {
    return skeletonAnimation && skeletonAnimation->skeletonData ? skeletonAnimation->skeletonData->skinCount()
                                                                : 0;
}

void BaseAnimSpine::SetSortingLayerView(int index) {
    if (skeletonAnimation) skeletonAnimation->sortingOrder = index;
}

void BaseAnimSpine::SetSkeletonLayer(int layer) {
    const char* name = layer == 1 ? "Player" : layer == 0 ? "Default" : nullptr;
    if (!name) return;
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        r->SetSortingLayer(name);
}

void BaseAnimSpine::SetInitialSkinSkelekton() {
    if (skeletonAnimation) skeletonAnimation->initialSkinName = "default";
}

}  // namespace reefbite
