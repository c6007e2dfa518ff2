#pragma once
// The banner controller: a transparent banner at the bottom centre.
#include "services/ads/AdViewController.h"

namespace reefbite {

class MaxBanner : public AdViewController {
public:
    MaxBanner(std::string bannerAdUnitId, sdk::AdViewPosition position, MaxAdsClient* adsClient);
    void ToggleBannerVisibility(bool isActive) { Toggle(isActive); }
};

}  // namespace reefbite
