/*
 * Sets up the rewarded controller for video, with its log subject, its monetize event and loads
 * that stamp interstitial pacing.
 */
#include "services/ads/MaxRewarded.h"

#include "services/analytics/Analytics.h"

namespace reefbite {

MaxRewarded::MaxRewarded(std::string rewardedAdUnitId, MaxAdsClient* adsClient)
    : RewardedAdController(sdk::AdFormat::Rewarded, std::move(rewardedAdUnitId), adsClient,
                           {"Rewarded ad", Analytics::log_show_video_reward, true}) {}

}  // namespace reefbite
