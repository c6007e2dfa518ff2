#pragma once
// The controller of a rewarded format (rewarded video, rewarded interstitial): keeps its ad loaded,
// retries failed loads after 2, 4, 8, 16, 16, ... seconds of game time, and turns the SDK's events of
// one show into exactly one ShowResult for the caller: Finished when the reward came before the ad was
// closed, Skipped when it was closed without it, Failed when it was not ready or failed to display.
//
// The result reaches the caller from the client's frame step, never from inside an SDK event. Each
// show request is settled once: events that arrive twice, late or with no show in flight (a second
// "hidden", a reward after the close) change nothing, so no show pays twice.
#include <functional>
#include <string>

#include "engine/core/Routine.h"

#include "sdk/IAdMediationSdk.h"
#include "services/ads/ShowResult.h"

namespace reefbite {

class MaxAdsClient;

/// Seconds before the next load after `attempt` consecutive failures: 2 ^ min(4, attempt).
double AdRetryDelaySeconds(int attempt);
/// Waits `delay` seconds of game time (frozen while the time scale is 0), then runs `load`.
engine::Routine AdRetryRoutine(double delay, std::function<void()> load);

class RewardedAdController {
public:
    virtual ~RewardedAdController() = default;
    RewardedAdController(const RewardedAdController&) = delete;
    RewardedAdController& operator=(const RewardedAdController&) = delete;

    int retryAttempt() const { return _retryAttempt; }
    /// A show is on screen and its result not yet settled.
    bool showing() const { return awaitingResult_; }

protected:
    struct Texts {
        const char* subject;        // "Rewarded ad", used as "<subject> loaded", ...
        const char* monetizeEvent;  // logged when a show starts
        bool stampsPacing;          // a load pushes the next interstitial back
    };
    RewardedAdController(sdk::AdFormat format, std::string adUnitId, MaxAdsClient* adsClient, Texts texts);
    void Show(const std::string& placementName, RewardCallback onRewarded);
    void Load();

    std::string adUnitId_;
    MaxAdsClient* _adsClient;
    int _retryAttempt = 0;
    RewardCallback _onRewarded;
    ShowResult _showResult = ShowResult::Skipped;

private:
    void EnqueueResult(ShowResult result, RewardCallback callback);
    void OnLoaded();
    void OnLoadFailed(const sdk::AdError& error);
    void OnDisplayFailed(const sdk::AdError& error);
    void OnDisplayed();
    void OnRewardReceived();
    void OnHidden();
    void Log(const std::string& what) const;

    sdk::AdFormat format_;
    Texts texts_;
    bool awaitingResult_ = false;
};

}  // namespace reefbite
