#pragma once
// The animation state wrapper on every fish body, the player's and each enemy's. It turns the game's
// animation states into skeleton animations, returns to idle when a one-shot attack or hit ends,
// routes named animation events to game actions, switches the body's skin by growth level and its
// parts between the sorting layers "Default" and "Player". Its main job is the bite: the attack
// animation carries the event "attack", and at that key the wrapper calls the owner's eating code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SkeletonAnimation;
}  // namespace engine

namespace reefbite {

class PlayerController;

/// The animation state of a fish body.
enum class AttackState { None = 0, Move = 1, Idle = 2, Attack = 3, Skill = 4, Hit = 5 };

/// An event with argument-less listeners, invoked in the order they were added.
class ActionEvent {
public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Listeners added while it runs wait for the next Invoke.
    void Invoke() const;
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<std::function<void()>> listeners_;
};

class BaseAnimSpine : public engine::Component {
public:
    /// One routing of an animation event by name to an action.
    struct AnimEventAction {
        std::string animEvent;
        ActionEvent action;
    };

    /// The body's skeleton; null when the body has none (then states and sorting are ignored).
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::string moveAnim = "move";
    float animSpeedMove = 2;
    std::string attackAnim = "attack";
    float animSpeedAttack = 2;
    std::string idleAnim = "idle";
    float animSpeedIdle = 1;
    std::string skillAnim = "skill";
    float animSpeedSkill = 1;
    std::string hitAnim = "hit";
    float animSpeedHit = 1;
    /// The track every state plays on.
    int animLayer = 0;
    /// Invoked when Attack starts.
    ActionEvent onStartAttack;
    /// Invoked when Skill or Hit starts.
    ActionEvent onAttack;
    /// Animation-event routing; entry 0 is the bite (Init makes sure it exists).
    std::vector<AnimEventAction> listAnimEventAction{1};

    void Awake() override;
    /// Subscribes to the skeleton's completion and event notices.
    void Start() override;

    /// Wires the bite (entry 0, event "attack") to the owning fish, player or enemy, and goes to Idle,
    /// looping. Clears the bite's listeners first, so calling it again never doubles the bite.
    void Init();
    /// Plays the animation of a state on `animLayer`; None plays nothing.
    virtual void SetState(AttackState state, bool isLoop);
    AttackState GetState() const { return _currentState; }
    bool CheckAttack() const { return _currentState == AttackState::Attack; }
    engine::SkeletonAnimation* GetSkelektonAnim() const { return skeletonAnimation; }
    /// Shows the skin named by `level` in decimal ("1", "2", "3") at once.
    void SetNewSkinSkeelekton(int level);
    /// Skins in the skeleton data, "default" included; 0 without a skeleton.
    int GetNumberSkinInData() const;
    /// Drawing order of the body's mesh inside its sorting layer.
    virtual void SetSortingLayerView(int index);
    /// 1 puts every renderer of the body on the sorting layer "Player" (drawn above other fish),
    /// 0 on "Default"; other values change nothing.
    void SetSkeletonLayer(int layer);
    /// A diagnostic Init for the player fish that adds the bite without clearing earlier listeners.
    void Test();
    void run() {}

    /// Invokes every entry of listAnimEventAction whose name equals the event's, in list order.
    virtual void HandleSpineEvent(const std::string& eventName);
    /// Back to Idle when the state's own one-shot (attack or hit) completes.
    virtual void OnAnimationComplete(const std::string& animationName);

private:
    void SetInitialSkinSkelekton();
    static void AddPlayerBite(AnimEventAction& bite, PlayerController* player);
    AnimEventAction& BiteEntry();
    void Subscribe();

    AttackState _currentState = AttackState::None;
    bool subscribed_ = false;
};

}  // namespace reefbite
