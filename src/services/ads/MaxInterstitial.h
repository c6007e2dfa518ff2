#pragma once
// The interstitial controller: one load in flight at a time, retries like the rewarded formats, shows
// only a ready ad and reloads after it closes or fails to display.
#include <string>

#include "sdk/IAdMediationSdk.h"

namespace reefbite {

class MaxAdsClient;

class MaxInterstitial {
public:
    MaxInterstitial(std::string interstitialAdUnitId, MaxAdsClient* adsClient);
    MaxInterstitial(const MaxInterstitial&) = delete;
    MaxInterstitial& operator=(const MaxInterstitial&) = delete;

    /// Starts a load unless one is in flight (or its ad waits to be shown): true when it started one.
    bool LoadInterstitial();
    /// Shows a ready ad; otherwise nothing.
    void ShowInterstitial(const std::string& placementName);

    int _retryAttempt = 0;
    bool isLoading() const { return _isLoading; }
    /// A show is on screen (from the request until it closes or fails to display).
    bool showing() const { return showing_; }

private:
    void OnLoaded();
    void OnLoadFailed(const sdk::AdError& error);
    void OnDisplayFailed(const sdk::AdError& error);
    void OnHidden();

    std::string _interstitialAdUnitId;
    MaxAdsClient* _adsClient;
    bool _isLoading = false;
    bool showing_ = false;  // a show is on screen; its close or display failure reloads once
};

}  // namespace reefbite
