#pragma once
// A boost floating in the water: eaten by the player fish, it multiplies its points by `coef`
// (Multiply) or adds `coef` to them (Add), shown on its label as "x 3" or "+ 40". A mutant boost
// (about 3 in 100 of those left to chance) looks different, shines every 4 seconds and plays the
// player's mutation instead of a plain change of points.
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "game/items/ItemInGame.h"
#include "game/play/LevelData.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace reefbite {

class PlayerController;

class BoostItem : public ItemInGame {
public:
    /// Normal, Mutant, or Random (settled to one of the two when the item is created).
    using BoostEffect = ItemEffect;
    /// Chance in 1 of a mutant when the effect is left to chance: a draw above this is a mutant.
    static constexpr float MUTANT_DRAW = 0.97f;
    /// Seconds between two shines of a mutant boost.
    static constexpr float SHINE_PERIOD = 4;

    engine::SpriteRenderer* itemSprite = nullptr;
    /// Looks of a normal boost (item art names); empty: the look of its boost type.
    std::vector<std::string> spriteList;
    /// Looks of a mutant boost; empty: the mutant look of its boost type.
    std::vector<std::string> spriteMutantList;
    /// Index into spriteList; negative picks one at random.
    int spriteNum = -1;
    int spriteMutantNum = -1;
    /// The factor (Multiply) or addend (Add).
    int coef = 2;
    /// Plays the shine of a mutant boost.
    engine::ParticleSystem* shineAnim = nullptr;
    BoostType boostType = BoostType::Multiply;
    BoostEffect effect = BoostEffect::Normal;
    engine::TextLabel* textCoef = nullptr;

    /// Settles a Random effect, shows the coefficient and the look; a mutant starts shining.
    void Awake() override;

    void SetEffect(BoostEffect e) { effect = e; }
    /// A negative value becomes 1; the label reads "x N" or "+ N".
    void SetCoef(int value);
    int GetCoef() const { return coef; }
    /// The bite: applies the boost to `player` and hides the item.
    void GetPoint(PlayerController* player);

    /// The points a boost of `type` and `coef` gives a fish with `point` points (stopping at INT_MAX).
    static int Apply(BoostType type, int point, int coef);

private:
    BoostEffect GetRandomType() const;
    /// The look, label and shine the template did not set: the own sprite, "TextCoef", "Shine".
    void FindParts();
    engine::Routine shine();
};

}  // namespace reefbite
