#pragma once
// The play controller: builds the current level from the catalogue and the saved level number, finds
// the player fish in it, opens the displays the level's mode and goal need, runs the opening camera
// move and the spawners, and owns the play state. During play it hears of every event that can end
// the level and decides in CheckWin whether the goal is met. It also owns the camera work of a level
// (opening move, layer pans, move to the player, zooms); those operations live in CameraMoves.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/DataGame.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/play/LevelData.h"
#include "game/play/LoseReason.h"

namespace engine {
class Camera;
class FollowCamera;
class BoxCollider2D;
class GameObject;
class Transform;
class Template;
}  // namespace engine

namespace reefbite {

class LevelManager;
class PlayerController;
class Enemy;
class PlayTutor;

/// How the level stands. Won and lost are one value, so a level is never both.
enum class PlayState : std::uint8_t {
    NotStarted,  // no level built yet
    Playing,     // built, its goal not met and the player fish not lost
    Won,
    Lost,
};

class GameManager : public engine::Component {
public:
    /// Levels 0..53 come from the numbered list; from 54 on the loop levels are used.
    static constexpr int MAX_LEVEL = 54;
    /// Number of loop levels the loop arithmetic cycles through.
    static constexpr int MAX_LOOPLEVEL = 31;
    /// Layer-pan speed of the stay-mode camera, world units per second of physics time.
    static constexpr int CAM_SPEED = 4;

    static inline GameManager* instance = nullptr;

    Mode mode = Mode::Stay;
    MiniMode miniMode = MiniMode::Classic1;
    /// The live level object (an instance of a level template); null before the first level.
    engine::GameObject* level = nullptr;
    /// Index of the level's template in the list it came from.
    int levelNum = 0;
    /// Every fixed fish placed in the level's layers.
    std::vector<Enemy*> enemyList;
    /// The "Enemies" group of each layer, in layer order.
    std::vector<engine::GameObject*> enemyParents;
    /// The "Limit" barrier of each layer that has one.
    std::vector<engine::GameObject*> limitList;
    /// The chain object under each limit, when the level uses chains.
    std::vector<engine::GameObject*> chainsList;
    /// The level's "Layers" child.
    engine::GameObject* layers = nullptr;
    /// Fish eaten or killed in this level.
    int enemyCount = 0;
    /// Index of the current layer (stay modes).
    int curLayer = 0;
    /// Why the run was lost (None while it has not been); cleared by building a level and by revival.
    LoseReason loseReason = LoseReason::None;
    /// The in-play tutorial (the HUD's Tutorial); taken from PlayTutor::current when not set.
    PlayTutor* tutor = nullptr;
    LevelManager* levelManage = nullptr;
    engine::Camera* cam = nullptr;
    /// The follow camera of the move modes.
    engine::FollowCamera* virtualCamera = nullptr;
    engine::Transform* camTrans = nullptr;
    /// A box on the camera sized to the view (less 0.4 each way).
    engine::BoxCollider2D* camBox = nullptr;
    PlayerController* player = nullptr;
    /// The main camera's position when the controller was created: every level starts from it.
    engine::Vec3 camPos{};
    /// The physics step in force when the controller was created.
    float fixedDeltaTime = 0.02f;
    /// The pearl reward of the current level before bonuses.
    int levelPearl = 0;
    engine::RoutineHandle camStartLevelIE, moveCameraIE, moveCamToPlayerIE, scaleCamIE;

    // --- hooks ---
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- building a level ---
    /// Builds the saved level (destroying the live one first).
    void Init();
    /// The start-up variant: takes over a level object already in the scene, or runs Init.
    void Init1();
    /// Collects layers, limits, chains and the fixed fish of the live level.
    void InitEnemy();
    /// The loop arithmetic: x := curLevel, repeat x := (x mod maxLoop) + jump until x < maxLoop.
    static int GetLoopIndex(int curLevel, int maxLoop, int jump);
    /// The template that Init builds for saved level `L` in game mode `gameMode`, and the index it
    /// has in its list (`index`); null when there is none.
    static std::shared_ptr<const engine::Template> ChooseTemplate(GameMode gameMode, int L, int& index);

    // --- play progress ---
    void CheckLayer();
    void CheckLimit();
    void CheckWin();
    /// The points goal of a Classic2 level follows the player's points: the one place its counter
    /// and label change. Nothing in other goals.
    void ShowPointGoal(int points);
    void NextLevel();
    int GetEnemyMax() const { return static_cast<int>(enemyList.size()); }
    /// Time scale and physics step change together, so physics keeps pace with slow motion. While play
    /// is held (HoldTime) the engine stays at 0 and the scale asked for applies when the hold ends.
    void SetTimeScale(float time);
    /// Holds play still (time scale 0 whatever the game asks for meanwhile) or lets it go on at the
    /// scale last asked for. A full-screen ad holds play while it shows.
    void HoldTime(bool hold);
    bool timeHeld() const { return timeHeld_; }
    /// The scale the game asked for last (what applies once the hold ends).
    float requestedTimeScale() const { return timeScale_; }

    // --- the play state ---
    /// Play runs: input, movement and spawning are allowed. False while something holds play still:
    /// the opening camera move, a layer pan, the wave cover or the level transition, a fight, a
    /// mutation, an open result screen. It says nothing of how the level stands: play goes on when a
    /// result screen closes, and the death sequence of a caught fish plays with the level lost.
    bool isPlay() const { return isPlay_; }
    void SetPlay(bool p) { isPlay_ = p; }
    PlayState playState() const { return state_; }
    /// The level goal has been met.
    bool isWin() const { return state_ == PlayState::Won; }
    /// The player fish has lost: a bigger fish caught it or a losing fight started.
    bool isLose() const { return state_ == PlayState::Lost; }
    /// Lost (true), or the player fish revived (false). The first outcome of a level stands: a won
    /// level is not lost afterwards, and reviving leaves a won level won.
    void SetLose(bool lose);
    /// The level is won (CheckWin decides when); a lost level stays lost. False when it stays lost.
    bool MarkWon();
    /// Records why the run is being lost; the first cause of a run stays.
    void LoseBy(LoseReason reason) {
        if (loseReason == LoseReason::None) loseReason = reason;
    }
    void SetLayer(int l) { curLayer = l; }
    int GetLayer() const { return curLayer; }
    Mode GetMode() const { return mode; }
    MiniMode GetMiniMode() const { return miniMode; }

    // --- camera ---
    /// Resizes camBox to the view, less 0.4 each way.
    void SetCamBox();
    /// Stops a running opening move and starts a new one.
    void CamStartLevel();
    /// Starts a layer pan (running pans keep going; their moves add up).
    void MoveCamera(Mode m);
    /// Moves the follow camera (or the main one) to the player over `time`; returns the main camera's
    /// position at the time of the call.
    engine::Vec3 MoveCamToPlayer(float time);
    /// Zoom: the main camera in the stay modes, the follow camera's lens in the move modes.
    void ScaleCam(float scale, float time);
    /// The camera node that moves the view: the follow camera's while it is on, else the main camera's.
    engine::Transform* CameraNode() const;
    void ScaleCamMode(float scale, float time, bool isStay);

private:
    void ApplyTimeScale();
    /// Sets up a level object that is in place, for saved level `L`: shared by Init and Init1 (the
    /// start-up variant, `startUp`, keeps an endless run's progress bar shut and opens a night goal).
    void SetUpLevel(int L, bool startUp);
    /// The steps of SetUpLevel, in order.
    void ShowLevelTitle(int L);
    void FindPlayer();
    void StartTutorOrSpawners();
    void CloseGoalDisplays();
    void OpenModeDisplays(bool startUp);
    /// The goal display every move mode shares (fish to eat, points to reach, boss to beat).
    void OpenCommonGoal();
    void FollowSetUp();
    /// Forgets every pointer into the level object (it is about to go).
    void ForgetLevel();
    bool IsTutorLevel() const;

    /// A new level starts playing; its outcome is forgotten.
    void StartPlaying();

    bool isPlay_ = false;
    PlayState state_ = PlayState::NotStarted;
    float timeScale_ = 1;
    bool timeHeld_ = false;
};

}  // namespace reefbite
