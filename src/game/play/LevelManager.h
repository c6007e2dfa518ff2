#pragma once
// The component on a level's root: the level's definition (mode, goal, targets and progress, hunger
// time, bonus pearls, its own size-step tables), its spawners, the camera zone and the pearls to
// collect. The level builder fills it from the level file; the play controller and the player fish
// read and update it during play.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/play/LevelData.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace reefbite {

class PoolingEnemy;
class PoolingItems;
class PoolingScroll;
class PoolingBomb;
class Enemy;

class LevelManager : public engine::Component {
public:
    Mode mode = Mode::Stay;
    MiniMode miniMode = MiniMode::Classic1;
    /// The player fish and the fixed fish take their size-step tables from this level.
    bool isSetEvolve = false;
    std::vector<int> pointScale = DEFAULT_POINT_SCALE;
    int minSkinScalePoint = 10;
    int maxSkinScalePoint = 10000;
    std::vector<int> skinScale = DEFAULT_POINT_SCALE;
    bool isCustomText = false;
    std::string customText;
    bool isTutor = false;
    bool isChains = false;
    int extraPearl = 0;
    BackgroundType backgroundType = BackgroundType::Horizontal;
    /// The level's "Background" child, once GetMap has found it.
    engine::GameObject* map = nullptr;
    /// Bounds of the follow camera in the move modes.
    engine::BoxCollider2D* cameraZone = nullptr;
    std::vector<PoolingEnemy*> enemiesPool;
    std::vector<PoolingItems*> itemsPool;
    std::vector<PoolingScroll*> scrollsPool;
    std::vector<PoolingBomb*> bombsPool;
    int targetEnemies = 0;
    int currentEnemies = 0;
    int targetPoint = 0;
    int currentPoint = 0;
    Enemy* boss = nullptr;
    float hungerTime = 30;
    /// Its direct children are the pearls of a Pearl level.
    engine::GameObject* pearlParent = nullptr;
    /// The pearls found under pearlParent by InitPearl.
    std::vector<engine::GameObject*> pearls;
    int targetPearl = 0;
    int currentPearl = 0;

    /// Starts every spawner: fish lanes, then items, scrolls and bombs.
    void StartPooling();
    /// Stops every spawner in the same order; in the survival game mode the spawners keep running.
    void StopPooling();
    /// Lists the pearls under pearlParent: targetPearl := their number, currentPearl := 0.
    void InitPearl();
    /// Counts the collected pearls into currentPearl; true when none is still active.
    bool GetWinPearl();
    void AddPearl(int pearl) { extraPearl += pearl; }
    float GetHunger() const { return hungerTime; }
    void SetHunger(float hunger) { hungerTime = hunger; }
    Mode GetMode() const { return mode; }
    MiniMode GetMiniMode() const { return miniMode; }
    /// The level's "Background" child (also stored in `map`), or null when it has none.
    engine::GameObject* GetMap();
    /// Rebuilds skinScale as a geometric series from minSkinScalePoint to maxSkinScalePoint with one
    /// entry per fish skin (`skins`, default the shop's number of fish).
    void CreatSkinScales();
    void CreatSkinScales(int skins);
    /// Replaces the background picture with the one of map theme `map` (levels 50 and above).
    void SetMap(int mapTheme);
};

}  // namespace reefbite
