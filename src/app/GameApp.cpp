#include "app/GameApp.h"

#include "app/AssetCheck.h"
#include "app/Gallery.h"
#include "app/GameSession.h"
#include "app/Services.h"
#include "app/StartupPhases.h"
#include "audio/MusicsManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"

namespace reefbite {

int GameApp::Run(const CommandLine& options, const std::string& argv0) {
    using namespace engine;
    Debug::logEnabled = options.verbose;
    StartupPhases phases;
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

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "reefbite: cannot create the data directory %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    auto store = KeyValueStore::Open(options.dataDir + "/save.db");
    KeyValueStore::SetCurrent(store.get());
    phases.Mark("store opened");

    Engine engine;
    engine.AddFrameEndHook([s = store.get()] { s->Save(); });

    // The backend: a window, or headless frames of exactly 1/60 s that are drawn only when a
    // picture is asked for. No sound device is opened here.
    auto backend = Backend::Create(options.headless);
    BackendConfig config;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    if (!backend->Init(config)) {
        std::fprintf(stderr, "reefbite: %s\n", backend->lastError().c_str());
        KeyValueStore::SetCurrent(nullptr);
        return 1;
    }
    phases.Mark(options.headless ? "headless backend" : "window");
    // Every frame's picture: the world renderers seen by the main camera, then the overlays (UI).
    // Headless, a frame is built only when a picture of it is taken (a script's screenshot, or every
    // frame when the run ends on one): nothing else looks at it, and building it changes nothing.
    DrawList frameList;
    bool picture = true;
    engine.onRender = [&] {
        if (!picture) return;
        RenderPass::BuildFrame(frameList, Camera::main());
        backend->Render(frameList);
    };
    // Sound: a device in a window, the clock-driven silent mixer headless (same playing state).
    Mixer::Get().Open(options.headless);
    ui::EventSystem::Install(engine);
    phases.Mark("sound");
    // Ends the making of clips (joins the worker) before the mixer goes.
    auto closeSound = [] {
        MusicsManager::Clips().StopMaking();
        Mixer::Get().Close();
    };

    GameSession session;
    if (!session.Prepare(engine, options)) {
        std::fprintf(stderr, "reefbite: %s\n", session.error().c_str());
        closeSound();
        backend->Shutdown();
        KeyValueStore::SetCurrent(nullptr);
        return 2;
    }
    session.SetScreenshot([&](const std::string& path) {
        if (backend->SaveScreenshot(path)) return true;
        std::fprintf(stderr, "reefbite: %s\n", backend->lastError().c_str());
        return false;
    });
    session.SetButtonPresser([](const std::string& name) { return Services::PressButton(name); });
    phases.Mark("session prepared");

    // The services start before any scene, so the scene-loaded hook and analytics see the first one.
    ServicesOptions services;
    services.dataDir = options.dataDir;
    services.headless = options.headless;
    services.offline = options.offline;
    services.adsPanel = options.adsPanel;
    services.verbose = options.verbose;
    Services::Start(engine, services);
    session.AddScenes(engine);
    engine.scenes().LoadScene(GameSession::OpensOnLoading(options) ? GameSession::LOADING_SCENE
                                                                   : GameSession::GAME_SCENE);
    phases.Mark("first scene");

    // Headless runs count frames, so every run is the same; windowed runs count real time.
    const long long frames =
        options.seconds >= 0 ? static_cast<long long>(std::llround(options.seconds * 60.0)) : -1;
    double elapsed = 0;
    int exitCode = 0;
    for (long long f = 0; !engine.quitRequested(); ++f) {
        if (options.headless ? (frames >= 0 && f >= frames)
                             : (options.seconds >= 0 && elapsed >= options.seconds))
            break;
        backend->PumpEvents(engine);
        if (engine.quitRequested() || session.AutoplayDone()) break;
        session.BeforeFrame(f);
        picture = !options.headless || !options.screenshot.empty() || session.PictureDueAfter(f);
        const float dt = backend->NextFrameTime();
        engine.Frame(dt);
        Mixer::Get().Update(Time::unscaledDeltaTime);
        elapsed += dt;
        if (f == 0) phases.Mark("first frame");
    }
    engine.Quit();
    if (!session.Finish()) exitCode = 1;
    Services::Stop();
    closeSound();

    if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "reefbite: %s\n", backend->lastError().c_str());
        exitCode = 1;
    }
    engine.onRender = nullptr;
    backend->Shutdown();
    KeyValueStore::SetCurrent(nullptr);
    return exitCode;
}

}  // namespace reefbite
