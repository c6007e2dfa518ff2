/*
 * Builds a level, watches it for its end and owns the game's time scale. Init replaces the running
 * level with a fresh copy of a template, while Init1 takes over a level that is already set. Both
 * then run SetUpLevel, CamStartLevel and InitEnemy in that order, because the later two read the
 * mode, player and layers that SetUpLevel fills in. During play CheckWin moves a stay level on
 * from layer to layer and tests the goal. The game's wish for a time scale is kept apart from the
 * hold on it, so either can change without losing the other.
 */
#include "game/play/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Enemy.h"
#include "game/items/BreakChain.h"
#include "game/play/LevelBuilder.h"
#include "game/play/LevelManager.h"
#include "game/play/LoopLevels.h"
#include "game/play/PlayDisplay.h"
#include "game/play/PlayTutor.h"
#include "game/play/Pooling.h"
#include "game/player/PlayerController.h"
#include "services/ads/Ads.h"

namespace reefbite {

using engine::GameObject;

void GameManager::Awake() {
    instance = this;
    cam = engine::Camera::main();
    if (cam) {
        camTrans = &cam->transform();
        // The view to come back to: Init and Init1 put the camera here, and the opening move of
        // CamStartLevel ends here.
        camPos = camTrans->position();
        if (!camBox) camBox = cam->GetComponent<engine::BoxCollider2D>();
    }
    if (!virtualCamera && gameObject()->scene())
        virtualCamera = gameObject()->scene()->FindObjectOfType<engine::FollowCamera>(true);
    // Needs cam and camBox, so it comes after both lookups; without either of them it does
    // nothing.
    SetCamBox();
    engine::Screen::Current().sleepTimeout = -1;
    engine::Screen::Current().targetFrameRate = 60;
    engine::Screen::Current().vSyncCount = 1;
    // The fixed step as it stands now is the base that ApplyTimeScale multiplies. It is read once,
    // so later changes of scale do not pile up on each other.
    fixedDeltaTime = engine::Time::Current().fixedDeltaTime;
    timeScale_ = engine::Time::Current().timeScale;
}

// While the home display is shown no level is set up here. Otherwise Init1 uses the level at hand,
// or builds one when there is none.
void GameManager::Start() {
    if (!PlayDisplay::current || !PlayDisplay::current->IsMainHomeShown()) Init1();
    Ads::ToggleBanner(true);
}

void GameManager::OnDestroy() {
    // Another manager may have published itself in Awake before this one goes; its registration
    // must survive.
    if (instance == this) instance = nullptr;
}

int GameManager::GetLoopIndex(int curLevel, int maxLoop, int jump) {
    return LoopLevels::GetLoopIndex(curLevel, maxLoop, jump);
}

// LoopLevels names a list and a place in it, and the pool hands out the template. The result is
// null when there is no pool or no list applies. `index` is written in either case, so the caller
// must look at the result before using it.
std::shared_ptr<const engine::Template> GameManager::ChooseTemplate(GameMode gameMode, int L, int& index) {
    const LevelChoice choice = LoopLevels::Choose(gameMode, L);
    index = LoopLevels::LevelNumFor(gameMode, L);
    Pooling* pool = Pooling::instance;
    if (!pool) return nullptr;
    switch (choice.list) {
        case LevelList::Levels:
            return pool->GetLevel(choice.index);
        case LevelList::LoopLevels:
            return pool->GetLoopLevel(choice.index);
        case LevelList::LoopNewLevels:
            return pool->GetLoopNewLevel(choice.index);
        case LevelList::None:
            break;
    }
    return nullptr;
}

// Drops the pointers into the level without destroying anything. Init calls it right after
// destroying the level, so that no list or field still points at objects that are going away.
void GameManager::ForgetLevel() {
    level = nullptr;
    levelManage = nullptr;
    layers = nullptr;
    player = nullptr;
    enemyList.clear();
    enemyParents.clear();
    limitList.clear();
    chainsList.clear();
}

bool GameManager::IsTutorLevel() const {
    return levelManage && levelManage->isTutor;
}

// Clears the outcome of the last level, a win included. The opening move started by CamStartLevel
// then switches play off again until the camera has arrived.
void GameManager::StartPlaying() {
    isPlay_ = true;
    state_ = PlayState::Playing;
    loseReason = LoseReason::None;
}

// A loss never overrides a win. Taking a loss back returns to Playing only from Lost, so
// SetLose(false) leaves a won level won.
void GameManager::SetLose(bool lose) {
    if (lose && state_ != PlayState::Won) state_ = PlayState::Lost;
    if (!lose && state_ == PlayState::Lost) state_ = PlayState::Playing;
}

// The counterpart of SetLose: a level already lost cannot be won, and the false result tells
// CheckWin to open no win screen.
bool GameManager::MarkWon() {
    if (state_ == PlayState::Lost) return false;
    state_ = PlayState::Won;
    return true;
}

// Used for each new level, including the one after NextLevel. With no template it stops early: the
// old level is gone by then and levelNum keeps its former value.
void GameManager::Init() {
    if (level) {
        // The tweens run on the enemies' transforms, so they are ended while enemyList still holds
        // the enemies, before the level is destroyed and the list cleared.
        for (Enemy* e : enemyList)
            if (e) engine::DOKill(e->transform());
        engine::Destroy(level);
        ForgetLevel();
    }
    StartPlaying();
    // Layer pans move the camera away from its starting place, and the new level has to open from
    // there.
    if (camTrans) camTrans->SetPosition(camPos);

    const int L = DataGame::CURRENT_LEVEL;
    const GameMode gameMode = DataGame::GetGameMode();
    int index = 0;
    std::shared_ptr<const engine::Template> t = ChooseTemplate(gameMode, L, index);
    if (!t) return;
    levelNum = index;
    level = engine::Instantiate(*t, nullptr, t->position, t->rotation);
    if (!level) return;
    level->name = LoopLevels::LevelName(L);
    levelManage = level->GetComponent<LevelManager>();
    if (!levelManage) {
        engine::Debug::LogError("Level template '" + t->name + "' has no LevelManager");
        return;
    }
    SetUpLevel(L, false);

    PlayDisplay* ui = PlayDisplay::current;
    if (gameMode == GameMode::Normal) {
        if (virtualCamera) virtualCamera->framingEnabled = true;
        if (ui) {
            ui->SetButtonShown(PlayButton::Replay, true);
            ui->SetButtonShown(PlayButton::Skip, true);
        }
    } else if (gameMode == GameMode::Testing) {
        // Raised only from 0, so any other stored value is left as it is.
        if (DataGame::GetTutorEndlessMode() == 0) DataGame::SetTutorEndlessMode(1);
        if (virtualCamera) virtualCamera->framingEnabled = false;
        if (ui) {
            ui->SetButtonShown(PlayButton::Replay, false);
            ui->SetButtonShown(PlayButton::Skip, false);
        }
    }

    CamStartLevel();
    InitEnemy();
    if (ui) {
        ui->SetButtonEnabled(PlayButton::Skip, true);
        ui->SetButtonEnabled(PlayButton::Home, true);
        // Has to follow SetUpLevel, which sets the mode and opens the goal displays. The test is
        // for Mode::Stay alone, so a StayCarnage tutorial hides its stats too.
        if (IsTutorLevel() && mode != Mode::Stay) ui->ShowLevelStats(false);
    }
    levelPearl = engine::Random::Range(8, 12);
    Ads::ToggleBanner(true);
}

// Unlike Init it keeps the level object and passes startUp as true, which changes what
// OpenModeDisplays shows. It leaves the Replay and Skip buttons shown or hidden as they were.
void GameManager::Init1() {
    if (!level) {
        Init();
        return;
    }
    if (virtualCamera) virtualCamera->orthographicSize = 5;
    SetCamBox();
    StartPlaying();
    if (camTrans) camTrans->SetPosition(camPos);
    const int L = DataGame::CURRENT_LEVEL;
    // Levels below MAX_LEVEL keep their own number; from MAX_LEVEL on, the number comes from the
    // loop.
    levelNum = L < MAX_LEVEL ? L : LoopLevels::LoopIndexFor(L);
    levelManage = level->GetComponent<LevelManager>();
    if (!levelManage) return;
    SetUpLevel(L, true);
    if (virtualCamera) {
        const GameMode gameMode = DataGame::GetGameMode();
        if (gameMode == GameMode::Normal) virtualCamera->framingEnabled = true;
        if (gameMode == GameMode::Testing) virtualCamera->framingEnabled = false;
    }
    CamStartLevel();
    InitEnemy();
    if (PlayDisplay* ui = PlayDisplay::current) {
        ui->SetButtonEnabled(PlayButton::Skip, true);
        ui->SetButtonEnabled(PlayButton::Home, true);
        if (IsTutorLevel() && mode != Mode::Stay) ui->ShowLevelStats(false);
    }
    levelPearl = engine::Random::Range(8, 12);
}

// The bounds are set before the camera is switched on. Its being active also matters to
// CameraNode, which then returns the follow camera's node, so MoveCamToPlayer moves that one
// instead of the main camera.
void GameManager::FollowSetUp() {
    if (!virtualCamera) return;
    if (levelManage->cameraZone) virtualCamera->SetConfiner(levelManage->cameraZone->bounds());
    virtualCamera->gameObject()->SetActive(true);
}

// Requires levelManage, which both callers check. The mode is copied first because the later steps
// branch on it, and the player is found before the goal displays read its points. Goal displays
// are all closed before any is opened, so nothing of the previous level's goal stays on screen.
void GameManager::SetUpLevel(int L, bool startUp) {
    ShowLevelTitle(L);
    mode = levelManage->mode;
    miniMode = levelManage->miniMode;
    FindPlayer();
    StartTutorOrSpawners();
    CloseGoalDisplays();
    OpenModeDisplays(startUp);
}

void GameManager::ShowLevelTitle(int L) {
    LevelManager& lm = *levelManage;
    // Done before the display check, so the map is set even when there is no PlayDisplay. Below
    // level 50 the level keeps the map it came with.
    if (L >= 50 && DataGame::instance) lm.SetMap(DataGame::instance->GetCurrentMap());
    PlayDisplay* ui = PlayDisplay::current;
    if (!ui) return;
    if (lm.isCustomText)
        ui->SetCustomText(true, lm.customText);
    else
        ui->SetCustomText(false, "");
    // Survival counts size steps, not the normal levels: its label starts at step 0.
    ui->SetLevel(DataGame::GetGameMode() == GameMode::Testing ? 0 : L);
}

// Finds the level's parts by the node names "Layers" and "Player", so a level must use exactly
// these. Without "Layers" InitEnemy collects no groups; without "Player" the player stays null,
// which the later steps allow for.
void GameManager::FindPlayer() {
    layers = level->Find("Layers");
    GameObject* playerObject = level->Find("Player");
    player = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr;
    if (!player) return;
    player->SetTextPoint(player->point, SetPointType::None);
    if (virtualCamera) virtualCamera->Follow(&player->transform());
}

// A tutorial level returns before StartPooling, so its spawners are not started here, whatever its
// mode. Other move levels start them even when there is no display.
void GameManager::StartTutorOrSpawners() {
    PlayDisplay* ui = PlayDisplay::current;
    const bool stay = IsStayMode(mode);
    if (levelManage->isTutor) {
        if (!ui) return;
        if (stay)
            ui->OpenTutor(true);
        else
            ui->PlayTutorFreeMove();
        return;
    }
    if (stay) {
        if (ui) ui->OpenTutor(false);
    } else {
        levelManage->StartPooling();
    }
    if (ui) {
        ui->StopTutorFreeMove();
        ui->SetCustomLevel(true);
    }
}

void GameManager::CloseGoalDisplays() {
    PlayDisplay* ui = PlayDisplay::current;
    if (!ui) return;
    ui->OpenLevelStats1(false);
    ui->OpenLevelStats2(false);
    ui->OpenLevelStats3(false);
    ui->OpenKillBoss(false);
    ui->OpenHunger(false);
    ui->OpenLevelBar(false);
    ui->OpenVision(false);
}

// The goals that Move, MoveCarnage and MoveNight have in common. Goals tied to a single mode are
// opened in OpenModeDisplays.
void GameManager::OpenCommonGoal() {
    PlayDisplay* ui = PlayDisplay::current;
    if (!ui) return;
    const LevelManager& lm = *levelManage;
    switch (miniMode) {
        case MiniMode::Classic1:
            ui->OpenLevelStats1(true);
            ui->SetLevelStats1(lm.targetEnemies, lm.currentEnemies);
            break;
        case MiniMode::Classic2:
            ui->OpenLevelStats2(true);
            ui->SetLevelStats2(lm.targetPoint, player ? player->point : 0);
            break;
        case MiniMode::Boss:
            ui->OpenKillBoss(true);
            break;
        default:
            break;
    }
}

// startUp is true from Init1 and false from Init. The stay modes switch the follow camera off,
// which gives the main camera back to the layer pans and zooms; the move modes switch it on
// through FollowSetUp.
void GameManager::OpenModeDisplays(bool startUp) {
    PlayDisplay* ui = PlayDisplay::current;
    LevelManager& lm = *levelManage;
    switch (mode) {
        case Mode::Stay:
            if (virtualCamera) virtualCamera->gameObject()->SetActive(false);
            break;
        case Mode::StayCarnage:
            if (ui) ui->OpenHunger(true);
            if (virtualCamera) virtualCamera->gameObject()->SetActive(false);
            break;
        case Mode::Move:
            FollowSetUp();
            OpenCommonGoal();
            if (miniMode == MiniMode::Pearl) {
                lm.InitPearl();
                if (ui) {
                    ui->OpenLevelStats3(true);
                    ui->SetLevelStats3(lm.pearlParent ? lm.pearlParent->childCount() : 0, 0);
                }
            } else if (miniMode == MiniMode::Endless && !startUp && ui) {
                ui->OpenLevelBar(true);
                // A run starts at the first size step with nothing of the last run's progress.
                if (player) player->SetCanvasSkinScale(true);
            }
            break;
        case Mode::MoveCarnage:
            if (ui) ui->OpenHunger(true);
            FollowSetUp();
            OpenCommonGoal();
            break;
        case Mode::MoveNight:
            FollowSetUp();
            if (ui) ui->OpenVision(true);
            OpenCommonGoal();
            if (startUp && miniMode == MiniMode::Night && ui) {
                ui->OpenLevelStats1(true);
                ui->SetLevelStats1(lm.targetEnemies, lm.currentEnemies);
                ui->OpenVision(true);
            }
            break;
    }
}

// Gathers the enemy groups, limits and chains of the layers, then numbers and readies every enemy
// in the groups. curLayer indexes all three lists, so they line up only if each layer has its
// nodes: were the first layer without a "Limit", the second layer's limit would land at index 0.
void GameManager::InitEnemy() {
    if (!tutor) tutor = PlayTutor::current;
    const bool stayTutor = IsTutorLevel() && IsStayMode(mode) && tutor;
    if (stayTutor) {
        tutor->listEnemies.clear();
        tutor->curEnemy = 0;
    }
    // After Init the lists are already empty, but Init1 keeps its level and may find them filled;
    // without this the enemies would be listed twice.
    if (!enemyParents.empty()) {
        enemyParents.clear();
        enemyList.clear();
    }
    limitList.clear();
    chainsList.clear();
    const bool chains = levelManage && levelManage->isChains;
    if (layers) {
        for (int i = 0; i < layers->childCount(); ++i) {
            GameObject* layer = layers->GetChild(i);
            if (GameObject* enemies = layer->Find("Enemies")) enemyParents.push_back(enemies);
            if (GameObject* limit = layer->Find("Limit")) {
                limitList.push_back(limit);
                if (limit->childCount() > 0 && chains) chainsList.push_back(limit->GetChild(0));
            }
        }
    }
    const bool stay = IsStayMode(mode);
    for (size_t i = 0; i < enemyParents.size(); ++i) {
        GameObject* group = enemyParents[i];
        for (int c = 0; c < group->childCount(); ++c) {
            GameObject* child = group->GetChild(c);
            if (auto* entity = child->GetComponent<LevelEntity>()) entity->layer = static_cast<int>(i);
            if (Enemy* e = child->GetComponent<Enemy>()) {
                enemyList.push_back(e);
                e->layer = static_cast<int>(i);
                if (stay) e->Init(e->skinNum);
                e->isTutor = false;
                e->SetInitPoint();
                if (stayTutor) tutor->listEnemies.push_back(child->ref());
            }
        }
    }
    // The boss stands outside the layers, so nothing above gives it its points: without this its
    // label stays blank until it first eats, and the player cannot read what it takes to beat it.
    if (levelManage && levelManage->boss) levelManage->boss->SetInitPoint();
    enemyCount = 0;
    curLayer = 0;
    // Comes last, when listEnemies is complete and curEnemy is back at 0.
    if (stayTutor) tutor->StartTutor();
}

// A layer is cleared when its group has no active child tagged "Enemy", so an eaten enemy must be
// inactive or gone before this runs. The loop also passes layers that are empty from the start.
// With group 0 cleared and one enemy active in group 1, it breaks chain 0, sets curLayer to 1,
// starts the pan and returns at group 1.
void GameManager::CheckLayer() {
    while (IsStayMode(mode) && curLayer < static_cast<int>(enemyParents.size())) {
        GameObject* group = enemyParents[static_cast<size_t>(curLayer)];
        for (int c = 0; c < group->childCount(); ++c) {
            GameObject* child = group->GetChild(c);
            if (child->activeSelf() && child->CompareTag("Enemy")) return;
        }
        if (!chainsList.empty() && curLayer < static_cast<int>(chainsList.size()))
            if (GameObject* chain = chainsList[static_cast<size_t>(curLayer)])
                if (auto* c = chain->GetComponent<BreakChain>()) c->BreakChainBody();
        ++curLayer;
        // The pan is measured from group curLayer - 1 to group curLayer, so the index has to be
        // raised first.
        MoveCamera(mode);
    }
}

// Only shows why the way is closed and changes no progress. A chain level answers with its chain
// and never with the tap notice; once curLayer is past the last entry nothing is shown.
void GameManager::CheckLimit() {
    if (levelManage && levelManage->isChains) {
        // The chain shakes and reddens: this layer must be cleared first.
        if (curLayer >= 0 && curLayer < static_cast<int>(chainsList.size()))
            if (GameObject* chain = chainsList[static_cast<size_t>(curLayer)])
                if (auto* c = chain->GetComponent<BreakChain>()) c->Notice();
        return;
    }
    if (curLayer < 0 || curLayer >= static_cast<int>(limitList.size())) return;
    if (PlayDisplay* ui = PlayDisplay::current)
        ui->SetNoticeTapFish(limitList[static_cast<size_t>(curLayer)]->transform().position(), true);
}

// Call it once for each enemy eaten: in Classic1 the call itself is the count. With a target of 10
// and 9 counted, the next call makes 10 and wins, while a stray call would count an enemy nobody
// ate. In stay modes enemyCount is only read here, so it must be up to date beforehand.
void GameManager::CheckWin() {
    if (isWin()) return;
    CheckLayer();
    PlayDisplay* ui = PlayDisplay::current;
    // MarkWon decides first, so a level already lost neither opens the win screen nor stops its
    // spawners.
    auto win = [&](bool stopSpawners) {
        if (!MarkWon()) return;
        if (ui) ui->OpenWinGame(true);
        if (stopSpawners && levelManage) levelManage->StopPooling();
    };
    if (enemyCount >= GetEnemyMax() && IsStayMode(mode)) win(false);
    if (!IsMoveMode(mode) || !level) return;
    LevelManager* lm = level->GetComponent<LevelManager>();
    if (!lm) return;
    switch (miniMode) {
        case MiniMode::Classic1:
            ++lm->currentEnemies;
            if (ui) ui->SetLevelStats1(lm->targetEnemies, lm->currentEnemies);
            if (lm->currentEnemies >= lm->targetEnemies) win(true);
            break;
        case MiniMode::Classic2:
            // Stores the player's points in currentPoint, which the next line compares, so the
            // order matters.
            ShowPointGoal(player ? player->point : 0);
            if (lm->currentPoint >= lm->targetPoint) win(true);
            break;
        case MiniMode::Boss:
            if (lm->boss && player) {
                // Runs at every check while the player's points match or exceed the boss's. The
                // win itself waits until the boss object is inactive.
                if (player->point >= lm->boss->point) player->ScaleUp();
                if (!lm->boss->gameObject()->activeInHierarchy()) win(true);
            }
            break;
        case MiniMode::Pearl:
            if (lm->GetWinPearl()) win(false);
            if (ui) ui->SetLevelStats3(lm->targetPearl, lm->currentPearl);
            break;
        default:
            break;
    }
}

// Does nothing for other goals, so it can be called without checking the mini mode. The points are
// stored even when there is no display to show them.
void GameManager::ShowPointGoal(int points) {
    if (miniMode != MiniMode::Classic2 || !levelManage) return;
    levelManage->currentPoint = points;
    if (PlayDisplay* ui = PlayDisplay::current) ui->SetLevelStats2(levelManage->targetPoint, points);
}

// The level number has to go up before Init, which picks the template from CURRENT_LEVEL.
void GameManager::NextLevel() {
    if (DataGame::instance)
        DataGame::instance->SetLevel(DataGame::CURRENT_LEVEL + 1);
    else
        ++DataGame::CURRENT_LEVEL;
    Init();
}

// Remembers the wish even during a hold. If the game asks for 0.5 while time is held, the engine
// stays at 0, and HoldTime(false) then applies 0.5.
void GameManager::SetTimeScale(float time) {
    timeScale_ = time;
    ApplyTimeScale();
}

void GameManager::HoldTime(bool hold) {
    timeHeld_ = hold;
    ApplyTimeScale();
}

void GameManager::ApplyTimeScale() {
    const float scale = timeHeld_ ? 0.0f : timeScale_;
    engine::Time::Current().timeScale = scale;
    // The fixed step shrinks with the scale, so physics takes about as many steps per real second
    // in slow motion. With a base of 0.02 a scale of 0.5 gives 0.01, and going back to 1 gives
    // 0.02 again.
    engine::Time::Current().fixedDeltaTime = fixedDeltaTime * scale;
}

}  // namespace reefbite
