#include "app/Services.h"

#include "app/AppConfig.h"
#include "app/ApplicationStart.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "sdk/Secret.h"
#include "services/ads/MaxAdsClient.h"
#include "services/ads/SampleAds.h"
#include "services/analytics/UserLogServer.h"
#include "services/remoteconfig/VantorRemoteConfig.h"
#include "data/DataGame.h"

namespace reefbite {
namespace {

struct Running {
    bool on = false;
};
Running& R() {
    static Running r;
    return r;
}

}  // namespace

bool Services::Start(engine::Engine& engine, const ServicesOptions& options) {
    return StartWith(engine, options, sdk::Sdks{});
}

bool Services::StartWith(engine::Engine& engine, const ServicesOptions& options, const sdk::Sdks& sdks) {
    (void)engine;
    if (R().on) Stop();
    for (const std::string& problem : AppConfig::Load(options.dataDir)) engine::Debug::LogError(problem);
    engine::Debug::Log(AppConfig::Describe());
    if (options.offline) engine::Network::reachable = false;

    sdk::Sdks::Current() = sdks;
    UserLogServer::Reset();
    VantorRemoteConfig::Reset();
    VantorRemoteConfig::SetService(sdks.remoteConfig);
    MaxAdsClient::LastTimeShowed = -std::numeric_limits<double>::infinity();
    if (!MaxAdsClient::isPressPlay) MaxAdsClient::isPressPlay = [] { return DataGame::IS_PRESS_PLAY; };

    ApplicationStart::OnStartBeforeSceneLoad(options.verbose);
    if (options.adsPanel) engine.scene().CreateObject("SampleAds")->AddComponent<SampleAds>();
    ApplicationStart::OnSceneLoaded(options.sceneName);
    R().on = true;
    return true;
}

void Services::Stop() {
    if (!R().on) return;
    R().on = false;
    VantorRemoteConfig::Reset();
    UserLogServer::Reset();
    sdk::Sdks::Current() = sdk::Sdks{};
}

bool Services::running() { return R().on; }

bool Services::PressButton(const std::string& name) {
    if (SampleAds::instance && SampleAds::instance->Press(name)) return true;
    return false;
}

}  // namespace reefbite
