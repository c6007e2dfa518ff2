#include "app/ApplicationStart.h"

#include "engine/core/Log.h"
#include "sdk/IAttributionSdk.h"
#include "sdk/Sdks.h"
#include "services/AppConfig.h"
#include "services/ads/AdmobAppOpenService.h"
#include "services/ads/MaxAdsClient.h"
#include "services/analytics/FirebaseService.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite {

std::vector<engine::Ref<engine::GameObject>>& ApplicationStart::persistentObjects() {
    static std::vector<engine::Ref<engine::GameObject>> objects;
    return objects;
}

void ApplicationStart::OnStartBeforeSceneLoad(bool keepDebugLog) {
    RegisterSceneEvent();
    RegisterServices();
    // The engine has no low-memory event on the desktop; OnLowMemory is there for the platforms that do.
    if (!keepDebugLog) engine::Debug::logEnabled = false;
}

void ApplicationStart::RegisterSceneEvent() { sceneEventRegistered_ = true; }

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
    attribution->Start();
}

void ApplicationStart::OnLowMemory() {
    // Every asset is generated in memory and owned by what uses it: nothing is left unreferenced.
}

void ApplicationStart::OnSceneLoaded(const std::string& sceneName) {
    if (!sceneEventRegistered_) return;
    UserLogServer::LogServer().LogScene(sceneName);
    if (MaxAdsClient* client = MaxAdsClient::Instance()) client->Init();
}

}  // namespace reefbite
