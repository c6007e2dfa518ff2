#pragma once
// A magic scroll: an item that gives the player fish a power when it eats it.
//   Black   lightning strikes the listed fish at once and takes points off each (play pauses for it)
//   Blue    a shield around the fish, for a time or a number of fish eaten
//   Red     a carnage rage in which the fish beats any fish it touches, for a time or a number of fish
//   Yellow  the light circle of a night level widens for a time
//
// The player fish remembers the scroll it touched, sets its `player` and eats it at the bite
// (EatScroll). An eaten scroll burns (its icon goes), its collider is off so it can no longer be
// touched, and it stays in play until its power ends; then it deactivates and is ready for reuse by
// its spawner. Powers counted in turns are counted down by the player fish after every fish it eats
// (CountDownTurn); timed powers count down once a frame by the physics step (so they slow down with
// the game).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Listed.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tween.h"
#include "game/items/ItemInGame.h"
#include "game/play/LevelData.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace reefbite {

class Enemy;
class PlayerController;

/// A blue scroll's shield: its duration and what is left of it.
struct ShieldPlayer {
    using Duration = reefbite::Duration;
    Duration duration = Duration::Time;
    /// Seconds left.
    float time = 5;
    /// Fish left.
    int32_t turns = 0;
    /// The shield is up.
    bool isShield = false;
};

/// A red scroll's rage: its duration and what is left of it.
struct Carnage {
    using Duration = reefbite::Duration;
    Duration duration = Duration::Turns;
    /// The rage is on.
    bool isCarnage = false;
    /// Seconds left.
    float time = 0;
    /// Fish left.
    int32_t turns = 3;
};

/// A fish a black scroll strikes, and the points it takes.
struct DamagedEnemy {
    engine::Ref<Enemy> enemy;
    int32_t damage = 4;
    /// The level entity id the fish was placed with (how a level file names it).
    std::string target;

    /// The fish's points drop by `damage`; at 0 or below it dies and counts as a kill.
    void DamageEnemy() const;
};

class MagicScrollItem : public ItemInGame, public engine::Listed<MagicScrollItem> {
public:
    /// The icon of each type.
    engine::Mesh blackScroll, blueScroll, redScroll, yellowScroll;
    /// The glow effect of each type.
    engine::GameObject* blackVfx = nullptr;
    engine::GameObject* blueVfx = nullptr;
    engine::GameObject* redVfx = nullptr;
    engine::GameObject* yellowVfx = nullptr;
    /// Shows the icon; its object is hidden once the scroll has burnt.
    engine::SpriteRenderer* scrollIcon = nullptr;
    /// The fish that touched or ate the scroll, or none.
    engine::Ref<PlayerController> player;
    ScrollType scrollType = ScrollType::Black;
    /// The icon tint of each type.
    engine::Color blackMat = engine::Color::White(), blueMat = engine::Color::White(),
                  redMat = engine::Color::White(), yellowMat = engine::Color::White();
    /// The fish a black scroll strikes, in order.
    std::vector<DamagedEnemy> damagedEnemies;
    ShieldPlayer shield;
    engine::RoutineHandle countDownTimeIE;
    /// The blinking of the shield near its end.
    engine::TweenRef fadeShield;
    Carnage carnage;
    /// Seconds the light lasts (yellow).
    float lightTime = 5;

    /// Scale the light circle grows to, and the seconds it takes.
    static constexpr float LIGHT_SCALE = 3;
    static constexpr float LIGHT_GROW_TIME = 1;
    /// Seconds of the burn when the scroll is eaten.
    static constexpr float BURN_TIME = 0.5f;

    void Awake() override;
    /// Shows the type's glow and icon.
    void OnEnable() override;
    /// Hides the type's glow.
    void OnDisable() override;
    void OnDestroy() override;
    /// Leaving the camera zone before it was eaten deactivates the scroll.
    void OnTriggerExit2D(engine::Collider2D* other) override;

    /// Ready for reuse: collider on, icon shown, deactivated, no countdown running.
    void Init();
    /// Starts the scroll's power and burns it. A scroll already eaten is not eaten again.
    void EatScroll();
    /// Starts the lightning strikes of a black scroll.
    void DamageEnemies();
    void PlayerShield(bool shieldUp);
    /// Starts the countdown of a timed power (yellow, and blue or red counted in time).
    void StartCountDown();
    /// Starts the countdown routine.
    void CountDownTime();
    /// One fish eaten: a power counted in turns loses one, and ends after its last.
    void CountDownTurn();
    void SetCarnage(bool isCarnage);
    void SetLight(bool isLight);

    /// Not yet eaten: its collider is on.
    bool IsFloating() const;
    /// A shield or carnage counted in fish eaten (the player fish counts them down).
    bool IsTurnPower() const;
    /// The power is running (eaten and not yet ended).
    bool IsPowerOn() const { return powerOn_; }

private:
    void StopCountDownTime();
    engine::Routine countDownTime();
    engine::Routine damageEnemies();
    /// A light ball from the lightning pool at the scroll while the lightning charges.
    void ChargeLightning(engine::Vec3 at);
    /// A lightning bolt from the lightning pool, from the scroll at `from` to the fish at `to`.
    void Strike(engine::Vec3 from, engine::Vec3 to);
    engine::GameObject* Vfx(ScrollType type) const;
    void ShowIcon();
    void PlayBurnedAnim();
    /// The power has ended: the fish forgets the scroll, which goes back to its pool.
    void EndPower();
    /// The fish the power was given to: powers end on it even after it touched another scroll.
    PlayerController* Owner() const;

    engine::Collider2D* collider_ = nullptr;
    engine::Ref<PlayerController> owner_;
    engine::RoutineHandle blackIE_;
    engine::TweenRef burnTween_;
    engine::TweenRef lightTween_;
    bool powerOn_ = false;
};

}  // namespace reefbite
