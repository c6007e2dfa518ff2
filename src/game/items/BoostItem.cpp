/*
 * Carries a boost from its creation to the bite. Awake settles the effect and look, and GetPoint
 * later has Apply work out the player's new total and passes that total, not the difference, to
 * the player. The shine routine runs beside this and touches only the particles.
 */
#include "game/items/BoostItem.h"

#include "audio/MusicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/time/Time.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerController.h"

namespace reefbite {

void BoostItem::Awake() {
    ItemInGame::Awake();
    // The shine the template did not set: "Shine".
    if (engine::GameObject* g = gameObject()->Find("Shine"); g && !shineAnim)
        shineAnim = g->GetComponent<engine::ParticleSystem>();
    // Must come before `effect` is read below: SetUp turns Random into Normal or Mutant, and a
    // mutant drawn by chance would otherwise get no shine.
    SetUp(MUTANT_DRAW, boostType == BoostType::Add ? "boostAdd" : "boostMul");
    const bool mutant = effect == BoostEffect::Mutant;
    if (shineAnim) shineAnim->gameObject()->SetActive(mutant);
    if (mutant) StartCoroutine(shine());
}

engine::Routine BoostItem::shine() {
    // Game seconds, so the shine slows down with the game.
    float timer = 0;
    while (true) {
        timer += engine::Time::Current().deltaTime;
        // The first shine also waits the full period, as the timer starts at 0.
        if (timer > SHINE_PERIOD) {
            timer = 0;
            if (shineAnim) {
                shineAnim->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
                shineAnim->Play();
            }
        }
        co_await engine::NextFrame();
    }
}

void BoostItem::SetCoef(int value) {
    // Only negatives are replaced: -5 becomes 1, while 0 stays 0.
    coef = value < 0 ? 1 : value;
    if (textCoef) textCoef->SetText((boostType == BoostType::Multiply ? "x " : "+ ") + std::to_string(coef));
}

// With 40 points and a coefficient of 3, Multiply gives 120 and Add gives 43.
int BoostItem::Apply(BoostType type, int point, int c) {
    return type == BoostType::Multiply ? PlayerController::SaturatingMul(point, c)
                                       : PlayerController::SaturatingAdd(point, c);
}

void BoostItem::GetPoint(PlayerController* player) {
    engine::Debug::Log(std::string(ToString(effect)) + " " + ToString(boostType) + " " +
                       std::to_string(coef));
    // With no player or an unsettled effect the points stay as they are, yet the item is still
    // hidden.
    if (player && effect != BoostEffect::Random) {
        const int newPoint = Apply(boostType, player->point, coef);
        MusicsManager* sound = MusicsManager::instance;
        if (effect == BoostEffect::Mutant) {
            // The mutation shows the change and tests the win itself.
            if (sound) sound->PlayMutantEat(true);
            player->PlayerMutate(static_cast<float>(newPoint), SetPointType::Slash);
        } else {
            if (sound) sound->PlayBite();
            player->SetPoint(static_cast<double>(newPoint), 0.5f, true, SetPointType::Slash);
            if (GameManager::instance) GameManager::instance->CheckWin();
        }
    }
    gameObject()->SetActive(false);
}

}  // namespace reefbite
