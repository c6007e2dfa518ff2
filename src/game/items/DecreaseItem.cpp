/*
 * Turns a bite into a smaller total or a lost run. Apply does the arithmetic and returns 0 as the
 * sign of a loss, which GetPoint checks before it chooses between ending the run, a mutation and a
 * plain change.
 */
#include "game/items/DecreaseItem.h"

#include "audio/MusicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextLabel.h"
#include "game/play/GameManager.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite {

void DecreaseItem::Awake() {
    ItemInGame::Awake();
    SetUp(MUTANT_DRAW, decreaseType == DecreaseType::Subtract ? "decreaseSub" : "decreaseDiv");
}

void DecreaseItem::SetCoef(int value) {
    // Zero is replaced too, which keeps the divisor at 1 or more.
    coef = value <= 0 ? 1 : value;
    if (textCoef)
        textCoef->SetText(decreaseType == DecreaseType::Divide ? "1 / " + std::to_string(coef)
                                                               : "- " + std::to_string(coef));
}

int DecreaseItem::Apply(DecreaseType type, int point, int c) {
    // This holds for both types, so dividing 10 points by 10 gives 0, not 1. Past this line a
    // positive divisor leaves at least 1: 50 by 3 gives 16, the fraction dropped.
    if (c >= point) return 0;
    if (type == DecreaseType::Divide) return c == 0 ? 0 : point / c;
    return point - c;
}

void DecreaseItem::GetPoint(PlayerController* player) {
    if (player && effect != BoostEffect::Random) {
        MusicsManager* sound = MusicsManager::instance;
        const bool mutant = effect == BoostEffect::Mutant;
        // The sound comes before the outcome is known, so a fatal bite is heard as well.
        if (sound) {
            if (mutant)
                sound->PlayMutantEat(true);
            else
                sound->PlayBite();
        }
        const int left = Apply(decreaseType, player->point, coef);
        if (left <= 0) {
            // Too much taken: the run ends at once.
            if (GameManager* game = GameManager::instance) game->LoseBy(LoseReason::Shrunk);
            if (PlayDisplay::current) PlayDisplay::current->OpenLoseGame(true);
            player->gameObject()->SetActive(false);
        } else if (mutant) {
            player->PlayerMutate(static_cast<float>(left), SetPointType::Slash);
        } else {
            player->SetPoint(static_cast<double>(left), 0.5f, true, SetPointType::Slash);
        }
    }
    gameObject()->SetActive(false);
}

}  // namespace reefbite
