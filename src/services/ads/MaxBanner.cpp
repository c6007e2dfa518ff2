/*
 * Binds the shared ad view controller to the banner format and, when an SDK is present, clears the
 * view's background colour.
 */
#include "services/ads/MaxBanner.h"

#include "services/ads/MaxAdsClient.h"

namespace reefbite {

MaxBanner::MaxBanner(std::string bannerAdUnitId, sdk::AdViewPosition position, MaxAdsClient* adsClient)
    : AdViewController(sdk::AdFormat::Banner, std::move(bannerAdUnitId), position, adsClient, "Banner ad") {
    if (sdk::IAdMediationSdk* s = _adsClient->sdk())
        s->SetViewBackgroundColor(format_, adUnitId_, engine::Color::Clear());
}

}  // namespace reefbite
