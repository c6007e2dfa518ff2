#pragma once
// A decrease floating in the water: eaten by the player fish, it divides its points by `coef`
// (Divide, shown "1 / 3") or takes `coef` from them (Subtract, shown "- 20"). A decrease that would
// take too much (a divisor not below the points, a difference not below them) ends the run. A mutant
// decrease (about 15 in 100 of those left to chance) plays the player's mutation instead. Decreases
// never test the win.
#include <string>
#include <vector>

#include "engine/core/Listed.h"
#include "game/items/CoefItem.h"
#include "game/play/LevelData.h"

namespace reefbite {

class PlayerController;

class DecreaseItem : public CoefItem, public engine::Listed<DecreaseItem> {
public:
    /// A draw above this makes a mutant when the effect is left to chance.
    static constexpr float MUTANT_DRAW = 0.85f;

    DecreaseType decreaseType = DecreaseType::Divide;

    /// Settles a Random effect, shows the coefficient and the look.
    void Awake() override;

    /// The divisor (Divide) or subtrahend (Subtract): 0 or less becomes 1; the label reads "1 / N" or "- N".
    void SetCoef(int value) override;
    /// The bite: applies the decrease to `player` (or ends the run) and hides the item.
    void GetPoint(PlayerController* player);

    /// The points left to a fish with `point` points, or 0 when the decrease takes too much.
    static int Apply(DecreaseType type, int point, int coef);
};

}  // namespace reefbite
