#pragma once
// The single entry point through which the screens use advertising.
//
// How it works: on its first frame the client starts the ad mediation SDK; once the SDK reports itself
// initialised it creates one controller per ad format, each of which keeps its ad loaded. SDK events
// never run the game's callbacks themselves: they are brought to the main thread, and the controllers
// turn them into routines that they hand to the client's queue; the client starts at most one queued
// routine per frame, in arrival order. Interstitials are paced by `LastTimeShowed`, which the
// interstitial and rewarded controllers stamp whenever their ad finishes loading.
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "sdk/IAdMediationSdk.h"
#include "services/Singleton.h"
#include "services/ads/IAdsClient.h"
#include "services/ads/OnMainThread.h"

namespace reefbite {

class MaxInterstitial;
class MaxRewarded;
class MaxRewardedInterstitial;
class MaxBanner;
class MaxMrec;
class MaxAppOpen;

class MaxAdsClient : public Singleton<MaxAdsClient>, public IAdsClient {
public:
    MaxAdsClient();
    ~MaxAdsClient() override;

    // Settings, from the deployment settings.
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;
    std::string AppOpenUnitId;

    /// Pacing stamp of interstitials, in seconds of the services' clock; "never" at start.
    static inline double LastTimeShowed = -std::numeric_limits<double>::infinity();
    /// True once the player has pressed play in this run; interstitials wait for it. Start-up wires
    /// it to the saved-progress flag.
    static inline std::function<bool()> isPressPlay;

    // IAdsClient
    bool IsRewardedVideoReady() const override;
    bool IsInterstitialLoaded() const override;
    void HandlePause(bool isPause) override;
    bool IsRewardedVideoPlacementCapped(const std::string& placementName) const override;
    bool IsInterstitialPlacementCapped(const std::string& placementName) const override;
    void ShowRewardedVideo(const std::string& placementName, RewardCallback onRewarded) override;
    bool LoadInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    void ToggleMRec(bool isActive) override;
    void ToggleBanner(bool isActive) override;

    /// Queues work for the frame step (one routine starts per frame).
    void Enqueue(engine::Routine loadRoutine);
    bool IsRewardedInterstitialAdUnitId() const;
    void ShowRewardedInterstitialAd(const std::string& placementName, RewardCallback onRewarded);
    /// Reports one paid impression to analytics.
    void TrackAdRevenue(const sdk::AdInfo& adInfo);
    static void SetLastTimeShowed();

    /// The SDK has reported itself initialised and the controllers exist.
    bool initialised() const { return _interstitial != nullptr; }
    /// One of its full-screen formats has an ad on screen (see FullScreenAds).
    bool fullScreenShowing() const;
    size_t queuedRoutines() const { return _loadRoutines.size(); }
    sdk::IAdMediationSdk* sdk() const { return sdk_; }
    /// Wraps an SDK event handler so that it runs on the main thread while this client lives.
    template <class... Args>
    std::function<void(const Args&...)> Main(std::function<void(const Args&...)> fn) {
        return OnMainThread<Args...>(alive_, std::move(fn));
    }
    sdk::AdFormatEvents Main(sdk::AdFormatEvents events);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSdkInitialized();

    sdk::IAdMediationSdk* sdk_ = nullptr;
    std::unique_ptr<MaxInterstitial> _interstitial;
    std::unique_ptr<MaxRewarded> _rewarded;
    std::unique_ptr<MaxRewardedInterstitial> _rewardedInterstitial;
    std::unique_ptr<MaxBanner> _banner;
    /// The last banner request made before the banner controller existed, applied when it is made.
    std::optional<bool> bannerWanted_;
    std::unique_ptr<MaxMrec> _mrec;
    std::unique_ptr<MaxAppOpen> _appopen;
    std::deque<engine::Routine> _loadRoutines;
    engine::LifeToken alive_ = std::make_shared<int>(0);
};

}  // namespace reefbite
