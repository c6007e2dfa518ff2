#pragma once
// What the display's parts (PlayHud, ResultScreens, BonusBar, CanvasManager) ask of the game around
// them: the live game, its player fish and the sound.
#include "audio/MusicsManager.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerController.h"

namespace reefbite::hud {

inline GameManager* Game() {
    return GameManager::instance;
}
inline MusicsManager* Sound() {
    return MusicsManager::instance;
}
inline PlayerController* Player() {
    return GameManager::instance ? GameManager::instance->player : nullptr;
}

}  // namespace reefbite::hud
