// The camera work of a level, owned by the play controller.
#include "game/play/GameManager.h"

namespace reefbite {

void GameManager::SetCamBox() {}
void GameManager::CamStartLevel() {}
void GameManager::MoveCamera(Mode) {}
engine::Vec3 GameManager::MoveCamToPlayer(float) { return {}; }
void GameManager::ScaleCam(float, float) {}
void GameManager::ScaleCamMode(float, float, bool) {}

}  // namespace reefbite
