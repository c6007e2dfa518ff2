#include "game/play/GameManager.h"

#include "game/play/LoopLevels.h"
#include "game/play/Pooling.h"

namespace reefbite {

void GameManager::Awake() { instance = this; }
void GameManager::Start() {}
void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
void GameManager::Init() {}
void GameManager::Init1() {}
void GameManager::InitEnemy() {}
int GameManager::GetLoopIndex(int curLevel, int maxLoop, int jump) {
    return LoopLevels::GetLoopIndex(curLevel, maxLoop, jump);
}
std::shared_ptr<const engine::Template> GameManager::ChooseTemplate(GameMode, int, int& index) {
    index = -1;
    return nullptr;
}
void GameManager::CheckLayer() {}
void GameManager::CheckLimit() {}
void GameManager::CheckWin() {}
void GameManager::NextLevel() {}
void GameManager::SetTimeScale(float) {}
void GameManager::SetUpLevel(int, bool) {}
void GameManager::FollowSetUp() {}
void GameManager::ForgetLevel() {}
bool GameManager::IsTutorLevel() const { return false; }

}  // namespace reefbite
