#pragma once
// A boost floating in the water: eaten by the player fish, it multiplies its points by `coef`
// (Multiply) or adds `coef` to them (Add), shown on its label as "x 3" or "+ 40". A mutant boost
// (about 3 in 100 of those left to chance) looks different, shines every 4 seconds and plays the
// player's mutation instead of a plain change of points.
#include <string>
#include <vector>

#include "engine/core/Listed.h"
#include "engine/core/Routine.h"
#include "game/items/CoefItem.h"
#include "game/play/LevelData.h"

namespace engine {
class ParticleSystem;
}

namespace reefbite {

class PlayerController;

class BoostItem : public CoefItem, public engine::Listed<BoostItem> {
public:
    /// Chance in 1 of a mutant when the effect is left to chance: a draw above this is a mutant.
    static constexpr float MUTANT_DRAW = 0.97f;
    /// Seconds between two shines of a mutant boost.
    static constexpr float SHINE_PERIOD = 4;

    /// Plays the shine of a mutant boost.
    engine::ParticleSystem* shineAnim = nullptr;
    BoostType boostType = BoostType::Multiply;

    /// Settles a Random effect, shows the coefficient and the look; a mutant starts shining.
    void Awake() override;

    /// The factor (Multiply) or addend (Add): a negative value becomes 1; the label reads "x N" or "+ N".
    void SetCoef(int value) override;
    /// The bite: applies the boost to `player` and hides the item.
    void GetPoint(PlayerController* player);

    /// The points a boost of `type` and `coef` gives a fish with `point` points (stopping at INT_MAX).
    static int Apply(BoostType type, int point, int coef);

private:
    engine::Routine shine();
};

}  // namespace reefbite
