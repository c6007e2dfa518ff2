#include "ui/CanvasManager.h"

#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"

namespace reefbite {

namespace {
std::string Counter(const char* prefix, int current, int target) {
    return std::string(prefix) + std::to_string(current) + "/" + std::to_string(target);
}
}  // namespace

void CanvasManager::Awake() { instance = this; }

void CanvasManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasManager::SetCustomText(bool isActive, const std::string& text) {
    customTextShown = isActive;
    txtCustomText = text;
}

void CanvasManager::SetLevel(int level) { txtLevel = "Level " + std::to_string(level); }
void CanvasManager::SetLevel(const std::string& text) { txtLevel = text; }
void CanvasManager::OpenTutor(bool isOpen) { tutorShown = isOpen; }
void CanvasManager::PlayTutorFreeMove() { tutorFreeMove = true; }
void CanvasManager::StopTutorFreeMove() { tutorFreeMove = false; }
void CanvasManager::SetCustomLevel(bool isActive) { customLevel = isActive; }
void CanvasManager::OpenLevelStats1(bool isOpen) { levelStats1 = isOpen; }
void CanvasManager::OpenLevelStats2(bool isOpen) { levelStats2 = isOpen; }
void CanvasManager::OpenLevelStats3(bool isOpen) { levelStats3 = isOpen; }
void CanvasManager::SetLevelStats1(int target, int current) {
    textCurrentEnemies = Counter("<sprite=0> ", current, target);
}
void CanvasManager::SetLevelStats2(int target, int current) { textCurrentPoint = Counter("Point: ", current, target); }
void CanvasManager::SetLevelStats3(int target, int current) {
    textCurrentPearl = Counter("<sprite=0> ", current, target);
}
void CanvasManager::OpenKillBoss(bool isOpen) { killBoss = isOpen; }
void CanvasManager::OpenHunger(bool isOpen) { hunger = isOpen; }
void CanvasManager::OpenVision(bool isOpen) { vision = isOpen; }
void CanvasManager::OpenLevelBar(bool isOpen) { levelBar = isOpen; }
void CanvasManager::DecreaseHunger(float time) { hungerTime = time; }

void CanvasManager::OpenWinGame(bool isOpen) {
    if (dialogLose) return;
    GameManager* gm = GameManager::instance;
    if (gm) gm->isPlay = !isOpen;
    if (!isOpen) {
        dialogWin = false;
        return;
    }
    if (dialogWin) return;
    if (gm && gm->levelManage) gm->levelPearl += gm->levelManage->extraPearl;
    dialogWin = true;
}

void CanvasManager::OpenLoseGame(bool isOpen) {
    if (isOpen && dialogWin) return;
    if (GameManager::instance) GameManager::instance->isPlay = !isOpen;
    dialogLose = isOpen;
}

void CanvasManager::SetNoticeTapFish(engine::Vec3 position, bool isShow) {
    noticeTapFish = isShow;
    noticeTapFishPosition = position;
}

void CanvasManager::SetTextPearl(int pearl) { textPearl = std::to_string(pearl); }

}  // namespace reefbite
