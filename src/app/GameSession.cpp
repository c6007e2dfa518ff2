#include "app/GameSession.h"

#include <nlohmann/json.hpp>

#include "app/LoadingScene.h"
#include "app/StateDump.h"
#include "audio/MusicsManager.h"
#include "bot/AutoPlayer.h"
#include "data/Choices.h"
#include "data/DataGame.h"
#include "data/DayRecord.h"
#include "data/ShopCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "game/enemies/FishBody.h"
#include "game/items/EffectPools.h"
#include "game/play/AdPause.h"
#include "game/play/GameManager.h"
#include "game/play/LevelBuilder.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelValidator.h"
#include "game/play/Pooling.h"
#include "game/play/TimeCountManager.h"
#include "shop/ShopManager.h"
#include "ui/CanvasManager.h"
#include "ui/CountDownDaily.h"
#include "ui/MainHome.h"
#include "ui/RemoteDebugPanel.h"
#include "ui/Tutorial.h"

namespace reefbite {

namespace {

/// The shop tables with the fish art: every fish body of play comes from them.
void LoadShop() {
    if (ShopCatalogue::Current().shopItems.empty()) FishBody::InstallShop();
}

}  // namespace

GameSession::GameSession() = default;
GameSession::~GameSession() = default;

bool GameSession::Build(engine::Engine& engine, const CommandLine& options) {
    if (!Prepare(engine, options)) return false;
    AddScenes(engine);
    return engine.scenes().LoadScene(GAME_SCENE);
}

bool GameSession::Build(engine::Engine& engine, const CommandLine& options, const LevelData& level) {
    if (!PrepareWith(options, level)) return false;
    AddScenes(engine);
    return engine.scenes().LoadScene(GAME_SCENE);
}

bool GameSession::OpensOnLoading(const CommandLine& options) {
    // A player asking for a level wants it at once; headless runs (tests, tools) count their seconds
    // from the game scene. --loading shows the loading screen anyway.
    if (options.loading) return true;
    const bool playAtOnce = !options.home && (options.level.has_value() || !options.levelFile.empty());
    return !options.headless && !playAtOnce;
}

void GameSession::AddScenes(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    if (scenes.sceneCountInBuildSettings() > 0) return;
    scenes.AddToBuild(LoadingScene::SCENE_NAME, [] { LoadingScene::Build(); });
    scenes.AddToBuild("Game", [this, &engine] { BuildGameScene(engine); });
}

bool GameSession::Prepare(engine::Engine& engine, const CommandLine& options) {
    (void)engine;
    std::optional<LevelData> levelFile;
    if (!options.levelFile.empty()) {
        std::vector<LevelError> errors;
        // The same checks as levelcheck: a file it refuses (no layers, an empty enemy list...) would
        // give the player a level that cannot be won.
        levelFile = options.checkLevelFile ? LevelValidator::LoadChecked(
                                                 options.levelFile, LevelValidator::StandaloneUse(), errors)
                                           : LevelLoader::LoadFile(options.levelFile, errors);
        if (!levelFile) {
            error_ =
                errors.empty() ? options.levelFile + ": cannot read the level file" : FormatErrors(errors);
            if (!error_.empty() && error_.back() == '\n') error_.pop_back();
            return false;
        }
    }
    return PrepareWith(options, std::move(levelFile));
}

bool GameSession::PrepareWith(const CommandLine& options, std::optional<LevelData> levelFile) {
    error_.clear();
    frame_ = 0;
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.offline) engine::Network::reachable = false;
    engine::Screen::Current().safeInsets = {options.safeTop, options.safeBottom, options.safeLeft,
                                            options.safeRight};
    engine::Screen::Current().overlayInsets = {};  // the banner's view reports its strip again while it shows
    RemoteDebugPanel::enabled = options.remoteDebug || RemoteDebugPanel::IN_DEBUG_BUILD;
    if (!options.mode.empty() && options.mode != "normal" && options.mode != "survival" &&
        options.mode != "gentle") {
        error_ = "--mode: \"normal\", \"survival\" or \"gentle\" is required, not \"" + options.mode + "\"";
        return false;
    }
    if (!options.script.empty() && !script_.Load(options.script, error_)) return false;
    dumpPath_ = options.dump;
    headless_ = options.headless;
    const std::optional<bot::Skill> skill = bot::ParseSkill(options.skill);
    if (!skill) {
        error_ =
            "--skill: \"novice\", \"casual\" or \"expert\" is required (or the baselines \"greedy\" and "
            "\"idle\"), not \"" +
            options.skill + "\"";
        return false;
    }
    autoplay_ =
        options.autoplay ? std::make_unique<bot::AutoPlayer>(*skill, options.seed.value_or(0)) : nullptr;
    script_.dump = [this](const std::string& path, long long frame) {
        std::string err;
        if (!WriteDump(path, frame, err)) engine::Debug::Report("script: " + err);
    };
    options_ = options;
    levelFile_ = std::move(levelFile);
    // Headless runs are repeatable: their day clock starts at the same local time every run.
    DayRecord::Now = options.headless ? DayRecord::FixedClock() : nullptr;
    return true;
}

void GameSession::BuildGameScene(engine::Engine& engine) {
    using engine::GameObject;
    const CommandLine& options = options_;
    const std::optional<LevelData>& levelFile = levelFile_;
    engine::Scene& scene = engine.scene();
    LevelBuilder::EnsureLayers();
    LoadShop();

    // Saved progress first: everything after it reads the cached values.
    scene.CreateObject("DataGame")->AddComponent<DataGame>();
    if (options.mode == "normal" || options.mode == "gentle") DataGame::SetGameMode(GameMode::Normal);
    if (options.mode == "survival") DataGame::SetGameMode(GameMode::Testing);
    // Gentle play is the normal mode with its own saved choice (a save without it keeps no key).
    if (options.mode == "gentle" || (options.mode == "normal" && Choices::GetGentleMode()))
        Choices::SetGentleMode(options.mode == "gentle");
    // --level and --level-file start the level at once, as if play were pressed on the main home.
    const bool playAtOnce = !options.home && (options.level.has_value() || levelFile.has_value());
    // The level is saved as reached, so the home, the analytics and the next level all agree on it.
    if (options.level) DataGame::instance->ReachLevel(*options.level);
    if (playAtOnce) DataGame::IS_PRESS_PLAY = true;

    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<engine::Camera>();
    engine::Camera::SetMain(cam);
    camObject->layer = 2;  // the camera's box must not take taps
    auto* camBox = camObject->AddComponent<engine::BoxCollider2D>();
    camBox->isTrigger = true;

    GameObject* follow = scene.CreateObject("VirtualCamera");
    follow->SetActive(false);
    auto* virtualCamera = follow->AddComponent<engine::FollowCamera>();

    auto* pooling = scene.CreateObject("Pooling")->AddComponent<Pooling>();
    if (!pooling->LoadCatalogue() && !levelFile)
        engine::Debug::LogError("The level catalogue could not be read: no level can be built");
    if (levelFile) pooling->SetLevelOverride(*levelFile);

    scene.CreateObject("TimeCountManager")->AddComponent<TimeCountManager>();
    scene.CreateObject("MusicsManager")->AddComponent<MusicsManager>();
    EffectPools::Create(scene);
    auto* canvas = scene.CreateObject("CanvasManager")->AddComponent<CanvasManager>();
    // Without --level the game opens on the main home; play there builds the saved level.
    canvas->ShowMainHome(!playAtOnce);
    scene.CreateObject("MainHome")->AddComponent<MainHome>();
    scene.CreateObject("ShopManager")->AddComponent<ShopManager>();

    GameObject* gmObject = scene.CreateObject("GameManager");
    gmObject->SetActive(false);
    auto* gm = gmObject->AddComponent<GameManager>();
    gmObject->AddComponent<AdPause>();
    gm->virtualCamera = virtualCamera;
    gm->camBox = camBox;
    gm->tutor = canvas->tutorial();
    gmObject->SetActive(true);
}

void GameSession::BeforeFrame(long long frameIndex) {
    frame_ = frameIndex + 1;
    script_.BeforeFrame(frameIndex);
    if (autoplay_) autoplay_->BeforeFrame(frameIndex);
}

bool GameSession::AutoplayDone() const {
    return autoplay_ && headless_ && autoplay_->DecidedFor(1.0);
}

bool GameSession::WriteDump(const std::string& path, long long frame, std::string& error) const {
    if (!autoplay_) return StateDump::Write(path, frame, error);
    const nlohmann::json extra = {{"autoplay", autoplay_->Report()}};
    return StateDump::Write(path, frame, error, &extra);
}

bool GameSession::Finish() {
    if (dumpPath_.empty()) return true;
    std::string err;
    if (WriteDump(dumpPath_, frame_, err)) return true;
    error_ = err;
    engine::Debug::Report("--dump: " + err);
    return false;
}

}  // namespace reefbite
