/*
 * Sets up the rewarded controller for rewarded interstitials with their own log subject and
 * monetize event; the false flag keeps a finished load from stamping the pacing time.
 */
#include "services/ads/MaxRewardedInterstitial.h"

#include "services/analytics/Analytics.h"

namespace reefbite {

MaxRewardedInterstitial::MaxRewardedInterstitial(std::string rewardedInterstitialAdUnitId,
                                                 MaxAdsClient* adsClient)
    : RewardedAdController(sdk::AdFormat::RewardedInterstitial, std::move(rewardedInterstitialAdUnitId),
                           adsClient,
                           {"Rewarded interstitial ad", Analytics::log_show_interstitial_reward, false}) {}

}  // namespace reefbite
