#pragma once
// The rewarded interstitial controller: a rewarded format whose loads do not pace interstitials.
#include "services/ads/RewardedAdController.h"

namespace reefbite {

class MaxRewardedInterstitial : public RewardedAdController {
public:
    MaxRewardedInterstitial(std::string rewardedInterstitialAdUnitId, MaxAdsClient* adsClient);
    void ShowRewardedInterstitialAd(const std::string& placementName, RewardCallback onRewarded) {
        Show(placementName, std::move(onRewarded));
    }
};

}  // namespace reefbite
