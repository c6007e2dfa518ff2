#include "app/GameApp.h"

#include "app/AssetCheck.h"
#include "app/DataFolder.h"
#include "app/Gallery.h"
#include "app/GameSession.h"
#include "app/PageQuery.h"
#include "app/Services.h"
#include "app/StartupPhases.h"
#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "data/Choices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Host.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/system/Assets.h"
#include "engine/time/Time.h"

namespace reefbite {

namespace {

// One run's state. It lives on the heap: in a browser page the frames are called by the page after
// Run has returned.
struct GameRun {
    explicit GameRun(const CommandLine& o) : options(o) {}

    const CommandLine options;
    StartupPhases phases;
    /// One copy of the game a data folder; released after the store has closed.
    std::unique_ptr<engine::FolderLock> folderLock;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Backend> backend;
    engine::DrawList frameList;
    bool picture = true;
    std::unique_ptr<GameSession> session;
    long long frames = -1;
    long long frame = 0;
    double elapsed = 0;
    int exitCode = 0;

    /// Ends the making of clips (joins the worker) before the mixer goes.
    static void CloseSound() {
        MusicsManager::Clips().StopMaking();
        engine::Mixer::Get().Close();
    }

    /// Sets everything up and loads the first scene; false with `exitCode` set when the run cannot start.
    bool Start();
    /// One frame; false when the run is over.
    bool Frame();
    /// After the last frame: quit, the session's end, the screenshot, teardown.
    void Finish();
    /// The last save; what it could not write is named on stderr and makes the exit code 1.
    void ReportUnsavedProgress();
};

bool GameRun::Start() {
    using namespace engine;
    if (const DataFolder fallback = DataFolder::Default();
        options.dataDir == fallback.path && !fallback.note.empty()) {
        std::fprintf(stderr, "reefbite: %s\n", fallback.note.c_str());
    }
    if (const std::string problem = DataFolder::Problem(options.dataDir); !problem.empty()) {
        std::fprintf(stderr, "reefbite: data folder %s: %s\n", options.dataDir.c_str(), problem.c_str());
        exitCode = 2;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "reefbite: cannot create the data directory %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        exitCode = 1;
        return false;
    }
    FolderLock::Outcome locked = FolderLock::Outcome::Held;
    std::string lockMessage;
    folderLock = FolderLock::Take(options.dataDir, locked, lockMessage);
    if (locked == FolderLock::Outcome::HeldElsewhere) {
        std::fprintf(stderr, "reefbite: %s\n", lockMessage.c_str());
        exitCode = 1;
        return false;
    }
    if (locked == FolderLock::Outcome::Unlocked) std::fprintf(stderr, "reefbite: %s\n", lockMessage.c_str());
    store = KeyValueStore::Open(options.dataDir + "/save.db");
    KeyValueStore::SetCurrent(store.get());
    phases.Mark("store opened");

    engine = std::make_unique<Engine>();
    // A save that wrote something is also copied to the browser's storage (a page's data folder).
    engine->AddFrameEndHook([s = store.get()] {
        const bool changes = s->HasPendingChanges();
        s->Save();
        if (changes) Host::FilesChanged();
    });

    // The backend: a window, or headless frames of exactly 1/60 s that are drawn only when a
    // picture is asked for. No sound device is opened here.
    backend = Backend::Create(options.headless);
    BackendConfig config;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    // A page is called at the display's pace: it may never wait for the next frame itself.
    config.pacedByHost = Host::InBrowserPage();
    if (!backend->Init(config)) {
        std::fprintf(stderr, "reefbite: %s\n", backend->lastError().c_str());
        KeyValueStore::SetCurrent(nullptr);
        exitCode = 1;
        return false;
    }
    phases.Mark(options.headless ? "headless backend" : "window");
    // Calm motion follows the system's reduced-motion preference until the player chooses.
    Choices::calmMotionDefault = engine::Haptics::Current().PrefersReducedMotion();
    // Every frame's picture: the world renderers seen by the main camera, then the overlays (UI).
    // Headless, a frame is built only when a picture of it is taken (a script's screenshot, or every
    // frame when the run ends on one): nothing else looks at it, and building it changes nothing.
    engine->onRender = [this] {
        if (!picture) return;
        RenderPass::BuildFrame(frameList, Camera::main());
        backend->Render(frameList);
    };
    // Sound: a device in a window, the clock-driven silent mixer headless (same playing state).
    Mixer::Get().Open(options.headless);
    Mixer::Get().SetMasterGain(MusicsManager::MASTER_GAIN);
    if (!options.recordAudio.empty()) {
        std::string why;
        if (!Mixer::Get().StartRecording(options.recordAudio, why)) {
            std::fprintf(stderr, "reefbite: --record-audio: %s\n", why.c_str());
            CloseSound();
            backend->Shutdown();
            KeyValueStore::SetCurrent(nullptr);
            exitCode = 1;
            return false;
        }
    }
    ui::EventSystem::Install(*engine);
    phases.Mark("sound");

    session = std::make_unique<GameSession>();
    if (!session->Prepare(*engine, options)) {
        std::fprintf(stderr, "reefbite: %s\n", session->error().c_str());
        CloseSound();
        backend->Shutdown();
        KeyValueStore::SetCurrent(nullptr);
        exitCode = 2;
        return false;
    }
    session->SetScreenshot([this](const std::string& path) {
        if (backend->SaveScreenshot(path)) return true;
        std::fprintf(stderr, "reefbite: %s\n", backend->lastError().c_str());
        return false;
    });
    session->SetButtonPresser([](const std::string& name) { return Services::PressButton(name); });
    phases.Mark("session prepared");

    // The services start before any scene, so the scene-loaded hook and analytics see the first one.
    ServicesOptions services;
    services.dataDir = options.dataDir;
    services.headless = options.headless;
    services.offline = options.offline;
    services.adsPanel = options.adsPanel;
    services.verbose = options.verbose;
    Services::Start(*engine, services);
    session->AddScenes(*engine);
    engine->scenes().LoadScene(GameSession::OpensOnLoading(options) ? GameSession::LOADING_SCENE
                                                                    : GameSession::GAME_SCENE);
    phases.Mark("first scene");
    // A hidden page pauses the game as a window that lost the focus does (and saves).
    Host::OnPageHidden([this](bool hidden) { backend->SetPageHidden(hidden, *engine); });
    Host::OnPageQuery([this](const std::string& question) { return PageQuery::Answer(question, frame); });

    // Headless runs count frames, so every run is the same; windowed runs count real time.
    frames = options.seconds >= 0 ? static_cast<long long>(std::llround(options.seconds * 60.0)) : -1;
    return true;
}

bool GameRun::Frame() {
    using namespace engine;
    if (engine->quitRequested()) return false;
    if (options.headless ? (frames >= 0 && frame >= frames)
                         : (options.seconds >= 0 && elapsed >= options.seconds))
        return false;
    backend->PumpEvents(*engine);
    if (engine->quitRequested() || session->AutoplayDone()) return false;
    session->BeforeFrame(frame);
    picture = !options.headless || !options.screenshot.empty() || session->PictureDueAfter(frame);
    const float dt = backend->NextFrameTime();
    engine->Frame(dt);
    Mixer::Get().Update(Time::Current().unscaledDeltaTime);
    elapsed += dt;
    if (frame == 0) phases.Mark("first frame");
    ++frame;
    return true;
}

void GameRun::Finish() {
    using namespace engine;
    Host::OnPageHidden(nullptr);
    Host::OnPageQuery(nullptr);
    engine->Quit();
    if (!session->Finish()) exitCode = 1;
    // The picture is of the game as it stands at the end, laid out and drawn now, with the ads still
    // up: the last frame may never have been drawn (a run of no frames) or be older than the layout.
    if (!options.screenshot.empty()) {
        if (engine->onLayout) engine->onLayout();
        RenderPass::BuildFrame(frameList, Camera::main());
        backend->Render(frameList);
        if (!backend->SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "reefbite: %s\n", backend->lastError().c_str());
            exitCode = 1;
        }
    }
    Services::Stop();
    if (std::string why; !Mixer::Get().StopRecording(why)) {
        std::fprintf(stderr, "reefbite: --record-audio: %s\n", why.c_str());
        exitCode = 1;
    }
    CloseSound();
    engine->onRender = nullptr;
    backend->Shutdown();
    ReportUnsavedProgress();
    KeyValueStore::SetCurrent(nullptr);
}

void GameRun::ReportUnsavedProgress() {
    using engine::KeyValueStore;
    if (store->SaveBeforeExit()) return;
    const std::string problem =
        store->saveProblem().empty() ? "the save could not be written" : store->saveProblem();
    std::string kept;
    if (!store->UnsavedKeys().empty()) {
        kept = " (the save keeps level " + std::to_string(store->SavedInt(DataGame::LEVEL)) + " and " +
               std::to_string(store->SavedInt(DataGame::PEARL)) + " pearls)";
    }
    std::fprintf(stderr, "reefbite: %s: %s%s\n", DataGame::UnsavedProgress(*store).c_str(), problem.c_str(),
                 kept.c_str());
    exitCode = 1;
}

}  // namespace

int GameApp::Run(const CommandLine& options, const std::string& argv0) {
    using namespace engine;
    Debug::logEnabled = options.verbose;
    auto run = std::make_shared<GameRun>(options);  // its start-up phases count from here
    Assets::SetExecutablePath(argv0);
    if (const std::string problem = AssetCheck::Problem(Assets::Root()); !problem.empty()) {
        std::fprintf(stderr,
                     "reefbite: %s (reinstall the game, or point REEFBITE_ASSETS at its data folder)\n",
                     problem.c_str());
        return 1;
    }
    if (!options.gallery.empty()) return Gallery::Render(options.gallery);
    if (options.seed) Random::InitState(*options.seed);
    Network::reachable = !options.offline;

    if (!run->Start()) return run->exitCode;
    // In a browser page RunLoop returns at once and the page calls the frames; the run is freed
    // after its last one. On the desktop it returns when the run is over.
    Host::RunLoop([run] { return run->Frame(); }, [run] { run->Finish(); });
    return run->exitCode;
}

}  // namespace reefbite
