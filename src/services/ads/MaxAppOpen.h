#pragma once
// App-open ads through the ad mediation SDK. Idle unless an app-open unit id is configured: then the
// first ad loaded in a run is shown at once and each closed ad is followed by the next load.
#include <string>

namespace reefbite {

class MaxAdsClient;

class MaxAppOpen {
public:
    MaxAppOpen(std::string adID, MaxAdsClient* adsClient);
    void ShowAdIfReady();
    void LoadAppOpenAd();
    void OnAppOpenLoadedEvent();
    void OnAppOpenDismissedEvent();
    /// The SDK could not put the ad up: it is no longer on screen, and the next one loads.
    void OnAppOpenDisplayFailedEvent();
    /// An ad is on screen (from the show request until it is dismissed or fails to display).
    bool showing() const { return showing_; }

    std::string AppOpenAdUnitId = "YOUR_AD_UNIT_ID";
    bool _startedAOA = false;

private:
    MaxAdsClient* _adsClient;
    bool showing_ = false;
};

}  // namespace reefbite
