/*
 * Connects pause and resume to the app-open ad. Start creates the AdmobOpenApp, requests an ad and
 * registers a state handler. From then on OnApplicationPause reports background and foreground
 * changes to the SDK, the handler passes them to OnAppStateChanged, and a return to the foreground
 * asks for the ad to be shown.
 */
#include "services/ads/AdmobAppOpenService.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/render/Screen.h"
#include "sdk/Sdks.h"
#include "services/AppConfig.h"
#include "services/ads/OnMainThread.h"

namespace reefbite {

AdmobAppOpenService::AdmobAppOpenService() = default;
AdmobAppOpenService::~AdmobAppOpenService() = default;

void AdmobAppOpenService::Start() {
    std::vector<std::string> ids(AppConfig::AdmobOpenAppIds.begin(), AppConfig::AdmobOpenAppIds.end());
    // The orientation is read once here and kept by the AdmobOpenApp, so turning the screen later
    // does not alter its ad requests.
    _admobOpenApp = std::make_unique<AdmobOpenApp>(std::move(ids), CurrentOrientation(), this);
    _admobOpenApp->LoadAd();
    if (sdk::IAppOpenAdSdk* s = sdk::Sdks::Current().appOpen)
        s->SetAppStateHandler(OnMainThread<sdk::AppState>(
            gameObject()->token(), std::function<void(const sdk::AppState&)>(
                                       [this](const sdk::AppState& st) { OnAppStateChanged(st); })));
    // Started after _admobOpenApp is made, because the routine uses it without a null check.
    StartCoroutine(FirstTimeRoutine(this));
}

sdk::ScreenOrientation AdmobAppOpenService::CurrentOrientation() {
    return engine::Screen::Current().width > engine::Screen::Current().height
               ? sdk::ScreenOrientation::Landscape
               : sdk::ScreenOrientation::Portrait;
}

void AdmobAppOpenService::OnApplicationPause(bool paused) {
    // The platform's application-state notifier is fed from the engine's pause and resume: going to
    // the background and coming back. A window that only lost the focus stays in the foreground, so
    // clicking beside the game and back never brings an ad.
    if (paused) {
        const engine::Engine* e = engine::Engine::Current();
        if (e && !e->background()) return;
        inBackground_ = true;
    } else {
        // A pause ignored above leaves inBackground_ false, so its resume ends here and no
        // Foreground report goes out.
        if (!inBackground_) return;
        inBackground_ = false;
    }
    if (sdk::IAppOpenAdSdk* s = sdk::Sdks::Current().appOpen)
        s->NotifyAppState(paused ? sdk::AppState::Background : sdk::AppState::Foreground);
}

void AdmobAppOpenService::OnAppStateChanged(sdk::AppState state) {
    engine::Debug::Log(std::string("App State is ") + sdk::AppStateName(state));
    if (state == sdk::AppState::Foreground && _admobOpenApp) _admobOpenApp->ShowAdIfAvailable();
}

engine::Routine AdmobAppOpenService::FirstTimeRoutine(AdmobAppOpenService* self) {
    co_await engine::WaitForSeconds(1);
    while (true) {
        co_await engine::WaitForSecondsRealtime(2);
        engine::Debug::LogError("load first time app open ads");
        if (!self->_admobOpenApp->IsFirstTimeShowingAd) {
            // LoadAd returns at once while a fresh ad is held, so this second call matters when
            // the request from Start has brought none yet.
            self->_admobOpenApp->LoadAd();
            co_return;
        }
    }
}

}  // namespace reefbite
