#pragma once
// The player fish's encounters with fish and items: eat at the bite, be caught, fight the last fish,
// mutate, poison, shield, revive, starve.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerPoints.h"

namespace engine {
class GameObject;
class Template;
class Collider2D;
}  // namespace engine

namespace reefbite {

class Enemy;
class BoostItem;
class DecreaseItem;
class PearlItem;
class MagicScrollItem;

class PlayerEncounters : public PlayerPoints {
public:
    /// Gentle play: the share of the points a hit costs (at least one point), and how long the
    /// shield that follows it lasts, seconds.
    static constexpr double GENTLE_HIT_SHARE = 0.3;
    static constexpr float GENTLE_SHIELD_TIME = 2.5f;

    engine::GameObject* poofFx = nullptr;
    std::shared_ptr<const engine::Template> vfxHungerDead;  ///< starvation effect, created on death
    engine::GameObject* vfxCarnage = nullptr;
    engine::GameObject* shield = nullptr;  ///< active means shielded
    bool isRevive = false;
    engine::Ref<engine::GameObject> deadVfx;
    engine::Ref<Enemy> enemy;
    engine::Ref<BoostItem> boost;
    engine::Ref<DecreaseItem> decrease;
    engine::Ref<PearlItem> pearl;
    engine::Ref<MagicScrollItem> scroll;
    engine::RoutineHandle playerMutateIE;
    engine::TweenRef fadeShield;
    /// Set by a carnage scroll while its power lasts: the fish beats any fish it touches.
    bool isCarnage = false;

    /// The attack animation's bite: eats whatever is pending, the engaged fish first, then the
    /// boost, decrease, pearl and scroll touched.
    void Bite();
    /// The bite: eats `newEnemy`, or the engaged fish when null.
    void EatEnemy(Enemy* newEnemy = nullptr);
    void EatBoost();
    void EatDecrease();
    void EatPearl();
    void EatScroll();
    void SetScroll(MagicScrollItem* item);
    /// The engaged fish eats the player.
    void GetEaten();
    /// Survival mode, before each bite: an interstitial when 30 s have passed since the last ad.
    void CheckInter();
    void PlayerMutate(float newPoint, SetPointType type);
    void GetToxic(int damage);
    void ShieldUp(bool isUp);
    void PlayCarnageVfx(bool isPlay);
    void Revive();
    void PlayHungerDead();
    bool IsShielded() const;
    /// Whether the player eats `fish` when they meet: fewer points than the player's in the normal
    /// mode, a size step not above the player's in the survival mode (a carnage power aside).
    bool CanEat(const Enemy& fish) const;
    /// Whether `fish` would eat the player if they met now: it cannot be eaten, and no carnage power
    /// or survival shield turns it away. The danger mark over a fish shows this.
    bool IsThreatenedBy(const Enemy& fish) const;
    /// Gentle play: a bite, a bomb or starving that would end the run costs a share of the points
    /// and gives a moment of shield instead, and true is returned. False, with nothing done, outside
    /// gentle play or when the loss would leave no points (then the run ends as usual).
    bool TakeGentleHit();
    bool GetRevive() const { return isRevive; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void ContactEnemy(Enemy* touched);
    void EatSequence(Enemy* touched);
    void Caught(Enemy* fish);
    engine::Routine fightEnemy(engine::Ref<Enemy> fish, bool isWin);
    engine::Routine playerMutate(float newPoint, SetPointType type);
    engine::Routine shieldUp(float time);

    engine::RoutineHandle shieldIE_;
};

}  // namespace reefbite
