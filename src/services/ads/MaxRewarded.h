#pragma once
// The rewarded video controller.
#include "services/ads/RewardedAdController.h"

namespace reefbite {

class MaxRewarded : public RewardedAdController {
public:
    MaxRewarded(std::string rewardedAdUnitId, MaxAdsClient* adsClient);
    /// Shows when ready (result later, through the client's queue); otherwise answers Failed.
    void ShowRewardedAd(const std::string& placementName, RewardCallback onRewarded) {
        Show(placementName, std::move(onRewarded));
    }
};

}  // namespace reefbite
