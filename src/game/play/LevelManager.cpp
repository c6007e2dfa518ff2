#include "game/play/LevelManager.h"

#include "engine/core/GameObject.h"

namespace reefbite {

void LevelManager::StartPooling() {}
void LevelManager::StopPooling() {}
void LevelManager::InitPearl() {}
bool LevelManager::GetWinPearl() { return false; }
engine::GameObject* LevelManager::GetMap() { return nullptr; }
void LevelManager::CreatSkinScales() {}
void LevelManager::CreatSkinScales(int) {}
void LevelManager::SetMap(int) {}

}  // namespace reefbite
