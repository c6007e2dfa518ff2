/*
 * Keeps one interstitial loaded and shows it on request. The constructor registers the SDK
 * handlers and starts the first load; from then on events drive the cycle: a failed load queues a
 * delayed retry, and a close or a display failure starts the next load. _isLoading spans an ad's
 * whole life, from its request to the end of its show, while showing_ covers the show alone.
 */
#include "services/ads/MaxInterstitial.h"

#include "engine/core/Log.h"
#include "services/ads/FullScreenAds.h"
#include "services/ads/MaxAdsClient.h"
#include "services/ads/RewardedAdController.h"
#include "services/analytics/Analytics.h"

namespace reefbite {

MaxInterstitial::MaxInterstitial(std::string interstitialAdUnitId, MaxAdsClient* adsClient)
    : _interstitialAdUnitId(std::move(interstitialAdUnitId)), _adsClient(adsClient) {
    sdk::AdFormatEvents e;
    e.onLoaded = [this](const std::string&, const sdk::AdInfo&) { OnLoaded(); };
    e.onLoadFailed = [this](const std::string&, const sdk::AdError& err) { OnLoadFailed(err); };
    e.onDisplayFailed = [this](const std::string&, const sdk::AdError& err, const sdk::AdInfo&) {
        OnDisplayFailed(err);
    };
    e.onHidden = [this](const std::string&, const sdk::AdInfo&) { OnHidden(); };
    e.onRevenuePaid = [this](const std::string&, const sdk::AdInfo& info) {
        engine::Debug::Log("Interstitial revenue paid");
        _adsClient->TrackAdRevenue(info);
    };
    // Registered before the first load, so an event raised by that load finds its handler.
    // adsClient must not be null, as it is used here at once.
    if (sdk::IAdMediationSdk* s = _adsClient->sdk())
        s->SetEvents(sdk::AdFormat::Interstitial, _adsClient->Main(std::move(e)));
    LoadInterstitial();
}

bool MaxInterstitial::LoadInterstitial() {
    // Also true while a loaded ad waits or a retry is pending, so a call made then starts nothing.
    if (_isLoading) return false;
    if (sdk::IAdMediationSdk* s = _adsClient->sdk())
        s->Load(sdk::AdFormat::Interstitial, _interstitialAdUnitId);
    _isLoading = true;
    return true;
}

void MaxInterstitial::ShowInterstitial(const std::string& placementName) {
    sdk::IAdMediationSdk* s = _adsClient->sdk();
    if (showing_ || !s || !s->IsReady(sdk::AdFormat::Interstitial, _interstitialAdUnitId)) return;
    // Set before Show: OnHidden and OnDisplayFailed ignore events while it is false, so one raised
    // inside the call would be lost.
    showing_ = true;
    s->Show(sdk::AdFormat::Interstitial, _interstitialAdUnitId);
    FullScreenAds::Changed();
    Analytics::LogMonetize(Analytics::log_show_interstitial_normal, placementName);
}

void MaxInterstitial::OnLoaded() {
    MaxAdsClient::SetLastTimeShowed();
    engine::Debug::Log("Interstitial loaded");
    // The next failure waits 2 seconds again. _isLoading stays true, because the loaded ad now
    // waits to be shown.
    _retryAttempt = 0;
}

void MaxInterstitial::OnLoadFailed(const sdk::AdError& error) {
    ++_retryAttempt;
    const double delay = AdRetryDelaySeconds(_retryAttempt);
    engine::Debug::Log("Interstitial failed to load with error code: " + error.codeName);
    _adsClient->Enqueue(AdRetryRoutine(delay, [this] {
        // Held true through the wait; LoadInterstitial would refuse the retry if it were not
        // cleared first.
        _isLoading = false;
        LoadInterstitial();
    }));
}

void MaxInterstitial::OnDisplayFailed(const sdk::AdError& error) {
    engine::Debug::Log("Interstitial failed to display with error code: " + error.codeName);
    if (!showing_) return;  // a repeated event must not start a second load
    showing_ = false;
    FullScreenAds::Changed();
    _isLoading = false;
    LoadInterstitial();
}

void MaxInterstitial::OnHidden() {
    engine::Debug::Log("Interstitial dismissed");
    if (!showing_) return;
    showing_ = false;
    FullScreenAds::Changed();
    _isLoading = false;
    LoadInterstitial();
}

}  // namespace reefbite
