/*
 * Specialises the shared ad view controller for the medium rectangle; showing and hiding go
 * through the inherited Toggle.
 */
#pragma once
// The medium rectangle controller.
#include "services/ads/AdViewController.h"

namespace reefbite {

class MaxMrec : public AdViewController {
public:
    MaxMrec(std::string mRecAdUnitId, sdk::AdViewPosition position, MaxAdsClient* adsClient);
    void ToggleMRecVisibility(bool isActive) { Toggle(isActive); }
};

}  // namespace reefbite
