/*
 * Start-up subscribes to scene loads first, then creates the services, then hooks low memory, and
 * may silence the debug log last. The subscription ids sit in one process-wide record together
 * with the scene manager and engine they came from, which lets a repeated start skip what is
 * already hooked and lets Unregister remove only what the current objects issued. After that, each
 * scene load is logged and initialises the ad client if there is one.
 */
#include "app/ApplicationStart.h"

#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "sdk/IAttributionSdk.h"
#include "sdk/Sdks.h"
#include "services/AppConfig.h"
#include "services/ads/AdmobAppOpenService.h"
#include "services/ads/MaxAdsClient.h"
#include "services/analytics/FirebaseService.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite {
namespace {

// The subscriptions belong to one engine: a new engine (a test's) gets its own.
struct Subscriptions {
    long long sceneManager = 0;
    int sceneLoadedId = 0;
    // Only compared with the current engine, never dereferenced, so it may outlive the engine it
    // points to.
    engine::Engine* engine = nullptr;
    int lowMemoryId = 0;
};
Subscriptions& Subs() {
    static Subscriptions s;
    return s;
}

}  // namespace

void ApplicationStart::OnStartBeforeSceneLoad(bool keepDebugLog) {
    RegisterSceneEvent();
    RegisterServices();
    engine::Engine* eng = engine::Engine::Current();
    if (eng && Subs().engine != eng) {
        Subs().lowMemoryId = eng->AddLowMemoryHandler(&ApplicationStart::OnLowMemory);
        Subs().engine = eng;
    }
    // This can only turn the log off; passing true leaves the flag as it was.
    if (!keepDebugLog) engine::Debug::logEnabled = false;
}

void ApplicationStart::RegisterSceneEvent() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // A manager with a different serial gets a new subscription, which overwrites the stored id.
    if (!scenes || Subs().sceneManager == scenes->serial()) return;
    Subs().sceneLoadedId = scenes->AddSceneLoaded(
        [](const engine::SceneInfo& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name); });
    Subs().sceneManager = scenes->serial();
    sceneEventRegistered_ = true;
}

void ApplicationStart::Unregister() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // An id means something only to the manager that issued it, so removal is skipped when another
    // one is current.
    if (scenes && Subs().sceneManager == scenes->serial()) scenes->RemoveSceneLoaded(Subs().sceneLoadedId);
    engine::Engine* eng = engine::Engine::Current();
    if (eng && Subs().engine == eng) eng->RemoveLowMemoryHandler(Subs().lowMemoryId);
    // Clearing the record lets a later start subscribe again, even to the same engine.
    Subs() = Subscriptions{};
    sceneEventRegistered_ = false;
}

void ApplicationStart::RegisterServices() {
    RegisterMonoService<FirebaseService>("reefbite::FirebaseService");
    RegisterMonoService<AdmobAppOpenService>("reefbite::AdmobAppOpenService");
    RegisterAppFlyer();
}

void ApplicationStart::RegisterAppFlyer() {
    // The attribution SDK's start-up component is the SDK's own; here it is configured and started.
    sdk::IAttributionSdk* attribution = sdk::Sdks::Current().attribution;
    if (!attribution) return;
    attribution->SetAppId(AppConfig::AppFlyerAppId);
    attribution->SetDevKey(AppConfig::AppFlyerDevKey);
    attribution->SetConversionDataReporting(true);
    // Comes last so that the id, key and reporting flag are set before the SDK starts.
    attribution->Start();
}

void ApplicationStart::OnLowMemory() {
    engine::Debug::Log("Low memory: unloading unused assets");
    engine::Engine::UnloadUnusedAssets();
}

void ApplicationStart::OnSceneLoaded(const std::string& sceneName) {
    // Ignores a scene event that arrives after Unregister has cleared the flag.
    if (!sceneEventRegistered_) return;
    UserLogServer::LogServer().LogScene(sceneName);
    if (MaxAdsClient* client = MaxAdsClient::Instance()) client->Init();
}

}  // namespace reefbite
