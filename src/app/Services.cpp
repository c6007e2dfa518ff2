#include "app/Services.h"

#include "app/ApplicationStart.h"
#include "data/DataGame.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "sdk/desktop/DesktopSdks.h"
#include "sdk/desktop/SettingsFile.h"
#include "services/AppConfig.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/MaxAdsClient.h"
#include "services/ads/SampleAds.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/UserLogServer.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite {
namespace {

struct Running {
    bool on = false;
    std::unique_ptr<sdk::DesktopSdks> desktop;
    engine::Ref<engine::GameObject> houseAdView;
};
Running& R() {
    static Running r;
    return r;
}

}  // namespace

bool Services::Start(engine::Engine& engine, const ServicesOptions& options) {
    if (R().on) Stop();
    auto desktop = std::make_unique<sdk::DesktopSdks>(options.dataDir, engine.scene());
    const sdk::Sdks sdks = desktop->sdks();
    const bool ok = StartWith(engine, options, sdks);
    R().desktop = std::move(desktop);
    // The house ads of the stand-ins, drawn in the game's art.
    engine::GameObject* view = engine.scene().CreateObject("HouseAdView");
    engine.scenes().DontDestroyOnLoad(view);
    view->AddComponent<HouseAdView>();
    R().houseAdView = view->ref();
    return ok;
}

bool Services::StartWith(engine::Engine& engine, const ServicesOptions& options, const sdk::Sdks& sdks) {
    if (R().on) Stop();
    for (const std::string& problem : AppConfig::Load(options.dataDir)) sdk::SettingsFile::Report(problem);
    engine::Debug::Log(AppConfig::Describe());
    if (options.offline) engine::Network::reachable = false;

    sdk::Sdks::Current() = sdks;
    UserLogServer::Reset();
    VantorRemoteConfig::Reset();
    VantorRemoteConfig::SetService(sdks.remoteConfig);
    MaxAdsClient::LastTimeShowed = -std::numeric_limits<double>::infinity();
    if (!MaxAdsClient::isPressPlay) MaxAdsClient::isPressPlay = [] { return DataGame::IS_PRESS_PLAY; };
    if (!DataGame::levelSaved)
        DataGame::levelSaved = [](int level) { Analytics::LogLevelCompleted(std::to_string(level)); };

    // Before any scene: the scene-loaded hook then sees the first scene too.
    ApplicationStart::OnStartBeforeSceneLoad(options.verbose);
    if (options.adsPanel) {
        // The ad test panel ships as a built-in template and is made like any prefab service.
        auto panel = std::make_shared<engine::Template>("SampleAds");
        panel->Add<SampleAds>();
        engine::Resources::Register(SampleAds::PREFAB_PATH, std::move(panel));
        if (SampleAds* made = ApplicationStart::RegisterPrefabService<SampleAds>(SampleAds::PREFAB_PATH))
            engine.scenes().DontDestroyOnLoad(made->gameObject());
    }
    R().on = true;
    return true;
}

void Services::Stop() {
    if (!R().on) return;
    R().on = false;
    ApplicationStart::Unregister();
    // Pending stand-in work ends first (worker threads joined) while the services it reports to exist.
    if (R().desktop) R().desktop->Drain();
    if (engine::GameObject* view = R().houseAdView.get()) {
        view->SetActive(false);
        view->scene()->Destroy(view);
    }
    R().houseAdView.reset();
    VantorRemoteConfig::Reset();
    UserLogServer::Reset();
    sdk::Sdks::Current() = sdk::Sdks{};
    R().desktop.reset();
}

bool Services::running() {
    return R().on;
}

bool Services::PressButton(const std::string& name) {
    // The same path as a script's button event: the shown UI button of that name, pressed as a player would.
    engine::ui::Button* button = engine::ui::Button::Find(name);
    return button && button->Click();
}

}  // namespace reefbite
