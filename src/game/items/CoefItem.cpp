/*
 * Gives boosts and decreases their common setup, run from the item's Awake. The order matters: the
 * label is found before SetCoef writes to it, and the effect is settled before a look is picked.
 */
#include "game/items/CoefItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/items/ItemLook.h"

namespace reefbite {

void CoefItem::SetUp(float mutantDraw, const std::string& prefix) {
    if (!itemSprite) itemSprite = GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* g = gameObject()->Find("TextCoef"); g && !textCoef)
        textCoef = g->GetComponent<engine::TextLabel>();
    // With mutantDraw 0.97, a draw of 0.98 makes a mutant and 0.5 a plain item.
    if (effect == BoostEffect::Random)
        effect = engine::Random::value() > mutantDraw ? BoostEffect::Mutant : BoostEffect::Normal;
    SetCoef(coef);
    if (effect == BoostEffect::Mutant) {
        if (spriteMutantList.empty()) spriteMutantList = {prefix + "Mutant"};
        ItemLook::Show(itemSprite, spriteMutantList, spriteMutantNum, "spriteMutantNum");
    } else {
        if (spriteList.empty()) spriteList = {prefix};
        ItemLook::Show(itemSprite, spriteList, spriteNum, "spriteNum");
    }
}

}  // namespace reefbite
