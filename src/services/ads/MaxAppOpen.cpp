/*
 * Keeps an app-open ad in a cycle of loading, showing and loading again once it closes or fails to
 * show. The first ad to finish loading goes up by itself; later ones wait until the client calls
 * ShowAdIfReady on a resume.
 */
#include "services/ads/MaxAppOpen.h"

#include "engine/core/Log.h"
#include "services/ads/FullScreenAds.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

MaxAppOpen::MaxAppOpen(std::string adID, MaxAdsClient* adsClient)
    : AppOpenAdUnitId(std::move(adID)), _adsClient(adsClient) {}

void MaxAppOpen::ShowAdIfReady() {
    sdk::IAdMediationSdk* s = _adsClient->sdk();
    if (!s) return;
    if (s->IsReady(sdk::AdFormat::AppOpen, AppOpenAdUnitId)) {
        engine::Debug::Log("MAX App Open Show");
        s->Show(sdk::AdFormat::AppOpen, AppOpenAdUnitId);
        showing_ = true;
        // Must follow the flag, which Changed() reads back through the client; the same order
        // holds where the flag is cleared.
        FullScreenAds::Changed();
    } else {
        engine::Debug::Log("MAX App Open Load");
        s->Load(sdk::AdFormat::AppOpen, AppOpenAdUnitId);
    }
}

void MaxAppOpen::LoadAppOpenAd() {
    engine::Debug::Log("MAX App Open Load");
    if (sdk::IAdMediationSdk* s = _adsClient->sdk()) s->Load(sdk::AdFormat::AppOpen, AppOpenAdUnitId);
}

void MaxAppOpen::OnAppOpenDismissedEvent() {
    engine::Debug::Log("MAX App Open Dismissed Event");
    showing_ = false;
    FullScreenAds::Changed();
    if (sdk::IAdMediationSdk* s = _adsClient->sdk()) s->Load(sdk::AdFormat::AppOpen, AppOpenAdUnitId);
}

void MaxAppOpen::OnAppOpenDisplayFailedEvent() {
    engine::Debug::Log("MAX App Open Display Failed Event");
    showing_ = false;
    FullScreenAds::Changed();
    if (sdk::IAdMediationSdk* s = _adsClient->sdk()) s->Load(sdk::AdFormat::AppOpen, AppOpenAdUnitId);
}

void MaxAppOpen::OnAppOpenLoadedEvent() {
    engine::Debug::Log("MAX App Open Loaded Event");
    // Later loads stop here, otherwise the reload after each dismissal would bring up another ad
    // at once.
    if (_startedAOA) return;
    _startedAOA = true;
    ShowAdIfReady();
}

}  // namespace reefbite
