#pragma once
// The base of the items that change the player fish's points by a number shown on their label:
// boosts and decreases. It holds the number (`coef`), the effect (a mutant or a plain item, or left to
// chance until the item is created) and the lists of looks the item picks from.
#include <string>
#include <vector>

#include "game/items/ItemInGame.h"
#include "game/play/LevelData.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace reefbite {

class CoefItem : public ItemInGame {
public:
    /// Normal, Mutant, or Random (settled to one of the two when the item is created).
    using BoostEffect = ItemEffect;

    engine::SpriteRenderer* itemSprite = nullptr;
    /// Looks of a plain item (item art names); empty: the look of its type.
    std::vector<std::string> spriteList;
    /// Looks of a mutant item; empty: the mutant look of its type.
    std::vector<std::string> spriteMutantList;
    /// Index into spriteList; negative picks one at random.
    int spriteNum = -1;
    int spriteMutantNum = -1;
    /// The number the item works with, shown on its label.
    int coef = 2;
    BoostEffect effect = BoostEffect::Normal;
    engine::TextLabel* textCoef = nullptr;

    void SetEffect(BoostEffect e) { effect = e; }
    /// Takes the number (each item has its own lowest) and shows it on the label.
    virtual void SetCoef(int value) = 0;
    int GetCoef() const { return coef; }

protected:
    /// What Awake does first: finds the look and label the template did not set (the own sprite and
    /// "TextCoef"), settles a Random effect (a draw above `mutantDraw` is a mutant), shows the number,
    /// then the look: the lists' entry, or "`prefix`" and "`prefix`Mutant" when a list is empty.
    void SetUp(float mutantDraw, const std::string& prefix);
};

}  // namespace reefbite
