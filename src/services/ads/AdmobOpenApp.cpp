/*
 * Keeps one app-open ad ready and replaces it after use. LoadAd posts a task that starts
 * LoadRoutine on the service; the routine asks the units one after another and stores the first ad
 * it gets with its load time. ShowAdIfAvailable attaches the event handlers and shows that ad, and
 * closing or failing to present drops it and loads the next. The alive_ token accompanies posted
 * work and SDK callbacks, which can arrive after this object is gone.
 */
#include "services/ads/AdmobOpenApp.h"

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "sdk/SdkTimeline.h"
#include "sdk/Sdks.h"
#include "services/ads/AdmobAppOpenService.h"
#include "services/ads/FullScreenAds.h"
#include "services/ads/OnMainThread.h"

namespace reefbite {

// Shared by LoadRoutine and the callback of one request, so it stays valid for whichever ends
// last. A failed load is answered true with a null ad, which differs from a request still pending.
struct AdmobOpenApp::LoadState {
    bool answered = false;
    std::shared_ptr<sdk::IAppOpenAd> ad;
};

AdmobOpenApp::AdmobOpenApp(std::vector<std::string> adsUnitIds, sdk::ScreenOrientation orientation,
                           AdmobAppOpenService* adsClient)
    : _adsUnitIds(std::move(adsUnitIds)), _orientation(orientation), _adsClient(adsClient) {}

bool AdmobOpenApp::IsAdAvailable() const {
    // An ad loaded at second 100 is available until just before second 14500. An expired one stays
    // in _ad until a new load replaces it, so loadedUnit can still name it.
    return _ad != nullptr && sdk::SdkTimeline::Now() - _loadTime < MAX_AD_AGE_SECONDS;
}

std::string AdmobOpenApp::loadedUnit() const {
    return _ad ? _ad->adUnitId() : std::string();
}

void AdmobOpenApp::LoadAd() {
    if (_adsUnitIds.empty() || IsAdAvailable()) return;
    engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
    if (!dispatcher) return;
    std::weak_ptr<int> alive = alive_;
    dispatcher->Post([this, alive] {
        // The token is tested first because reading _adsClient goes through this, which may no
        // longer exist when the task runs.
        if (alive.expired() || !_adsClient->gameObject()) return;
        _adsClient->StartCoroutine(LoadRoutine(this, alive_));
    });
}

engine::Routine AdmobOpenApp::LoadRoutine(AdmobOpenApp* self, engine::LifeToken alive) {
    sdk::IAppOpenAdSdk* sdk = sdk::Sdks::Current().appOpen;
    if (!sdk) co_return;
    // Named locals and a frame-by-frame poll: a WaitUntil on the shared state here was caught using freed
    // memory under ASan (g++ 12), so this routine avoids it.
    const std::vector<std::string> units = self->_adsUnitIds;
    std::shared_ptr<LoadState> state;
    bool loaded = false;
    for (size_t i = 0; i < units.size() && !loaded; ++i) {
        const std::string unit = units[i];
        // A new state for each unit keeps one request's answer from being taken for another's. If
        // the first of three units fails and the second delivers, loaded ends the loop and the
        // third is not asked.
        state = std::make_shared<LoadState>();
        std::function<void(const std::shared_ptr<sdk::IAppOpenAd>&, const std::string&)> answer =
            [self, state](const std::shared_ptr<sdk::IAppOpenAd>& ad, const std::string& error) {
                // Set on failure too, otherwise the routine would wait on this unit forever and
                // never try the next.
                state->answered = true;
                if (!ad) {
                    engine::Debug::Log("Failed to load the ad. (reason: " + error + ")");
                    return;
                }
                state->ad = ad;
                engine::Debug::LogError("admob appopen loaded");
                // The new ad is stored by the routine; this can show only an earlier, still fresh one.
                if (!self->IsFirstTimeShowingAd) self->ShowAdIfAvailable();
            };
        sdk->LoadAppOpenAd(unit, self->_orientation, OnMainThread(alive, std::move(answer)));
        while (!state->answered) co_await engine::NextFrame();
        if (state->ad) {
            self->_ad = state->ad;
            self->_loadTime = sdk::SdkTimeline::Now();
            loaded = true;
        }
    }
}

void AdmobOpenApp::ShowAdIfAvailable() {
    engine::Debug::LogError("show appopen ads");
    if (!IsAdAvailable() || _isShowingAd) return;
    auto main = [this](std::function<void()> fn) { return OnMainThread<>(alive_, std::move(fn)); };
    // The handlers are attached before Show so that no event of the presentation is missed.
    _ad->onAdClosed = main([this] { OnClosed(); });
    _ad->onAdFailedToPresent = OnMainThread<std::string>(
        alive_,
        std::function<void(const std::string&)>([this](const std::string& e) { OnFailedToPresent(e); }));
    _ad->onAdOpened = main([this] {
        engine::Debug::Log("Displayed app open ad");
        _isShowingAd = true;
    });
    _ad->onImpressionRecorded = main([] { engine::Debug::Log("app open Recorded ad impression"); });
    _ad->onPaid = OnMainThread<std::string, long long>(
        alive_, std::function<void(const std::string&, const long long&)>(
                    [](const std::string& c, const long long& v) {
                        engine::Debug::Log("app open Received paid event. (currency: " + c +
                                           ", value: " + std::to_string(v));
                    }));
    _ad->Show();
    IsFirstTimeShowingAd = true;
    // The flag changes before FullScreenAds::Changed is called, here and in both ending handlers,
    // so anything that reads presenting() in response sees the new value.
    presenting_ = true;
    FullScreenAds::Changed();
}

void AdmobOpenApp::OnClosed() {
    engine::Debug::Log("Closed app open ad");
    // Dropped before LoadAd below, which would otherwise find this ad still fresh and return
    // without requesting another.
    _ad = nullptr;
    _isShowingAd = false;
    presenting_ = false;
    FullScreenAds::Changed();
    LoadAd();
}

void AdmobOpenApp::OnFailedToPresent(const std::string& error) {
    engine::Debug::Log("app open Failed to present the ad (reason: " + error + ")");
    _ad = nullptr;
    presenting_ = false;
    FullScreenAds::Changed();
    LoadAd();
}

}  // namespace reefbite
