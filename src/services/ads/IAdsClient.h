#pragma once
// What the screens ask of advertising.
#include <string>

#include "services/ads/ShowResult.h"

namespace reefbite {

class IAdsClient {
public:
    virtual ~IAdsClient() = default;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    /// The application paused (true) or resumed (false).
    virtual void HandlePause(bool isPause) = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placementName) const = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placementName) const = 0;
    /// Shows a rewarded video; `onRewarded` (may be empty) gets exactly one result.
    virtual void ShowRewardedVideo(const std::string& placementName, RewardCallback onRewarded) = 0;
    virtual bool LoadInterstitial() = 0;
    /// Shows an interstitial when the remote switch, the first play and the pacing allow it.
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void ToggleMRec(bool isActive) = 0;
    virtual void ToggleBanner(bool isActive) = 0;
};

}  // namespace reefbite
