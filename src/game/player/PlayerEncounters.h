#pragma once
// The player fish's encounters with fish and items: eat at the bite, be caught, fight the last fish,
// mutate, poison, shield, revive, starve.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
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
