/*
 * Starts the mediation SDK, creates the ad controllers once it reports ready, and routes the
 * screens' requests to them. Control runs from Start to OnSdkInitialized through the handler
 * registered with the SDK. Requests made before that find no controllers: a banner request is
 * remembered, a rewarded one is answered with Failed, and an interstitial or medium rectangle
 * request has no effect. Routines handed over through Enqueue share one queue, which Update
 * empties one per frame.
 */
#include "services/ads/MaxAdsClient.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "sdk/SdkTimeline.h"
#include "sdk/Sdks.h"
#include "services/AppConfig.h"
#include "services/ads/AdmobAppOpenService.h"
#include "services/ads/MaxAppOpen.h"
#include "services/ads/MaxBanner.h"
#include "services/ads/MaxInterstitial.h"
#include "services/ads/MaxMrec.h"
#include "services/ads/MaxRewarded.h"
#include "services/ads/MaxRewardedInterstitial.h"
#include "services/ads/OnMainThread.h"
#include "services/analytics/Analytics.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite {
namespace {

// Asked anew for each request, so a changed remote value takes effect with the next one.
bool AdsTurnedOn() {
    return VantorRemoteConfig::GetBoolConfig("isturnonads", true);
}

// Goes through Existing() and tolerates null, so nothing happens if the app-open service is not
// there.
void ClearAppOpenCanShow() {
    if (AdmobAppOpenService* s = AdmobAppOpenService::Existing()) s->CanShow = false;
}

}  // namespace

MaxAdsClient::MaxAdsClient()
    : MaxSdkKey(AppConfig::MaxSdkKey),
      InterstitialAdUnitId(AppConfig::InterstitialAdUnitId),
      RewardedAdUnitId(AppConfig::RewardedAdUnitId),
      RewardedInterstitialAdUnitId(AppConfig::RewardedInterstitialAdUnitId),
      BannerAdUnitId(AppConfig::BannerAdUnitId),
      MRecAdUnitId(AppConfig::MRecAdUnitId),
      AppOpenUnitId(AppConfig::AppOpenAdUnitId),
      sdk_(sdk::Sdks::Current().ads) {}

// Defined here, where the controller types are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
MaxAdsClient::~MaxAdsClient() = default;

sdk::AdFormatEvents MaxAdsClient::Main(sdk::AdFormatEvents e) {
    // The values are matched by position, so this order must follow the field order of
    // AdFormatEvents. Handlers with the same signature could be swapped without a compile error.
    return {Main(std::move(e.onLoaded)),         Main(std::move(e.onLoadFailed)),
            Main(std::move(e.onDisplayFailed)),  Main(std::move(e.onDisplayed)),
            Main(std::move(e.onClicked)),        Main(std::move(e.onHidden)),
            Main(std::move(e.onRewardReceived)), Main(std::move(e.onRevenuePaid))};
}

void MaxAdsClient::Start() {
    if (!sdk_) return;
    // Registered before InitializeSdk, so that the report is caught however soon it comes.
    sdk_->SetInitializedHandler(Main(std::function<void()>([this] { OnSdkInitialized(); })));
    sdk_->SetSdkKey(MaxSdkKey);
    sdk_->InitializeSdk();
}

void MaxAdsClient::OnSdkInitialized() {
    if (_interstitial) return;  // the SDK reports itself initialised once; a repeat changes nothing
    // Doubles as the mark of being initialised: the guard above and initialised() both test this
    // pointer.
    _interstitial = std::make_unique<MaxInterstitial>(InterstitialAdUnitId, this);
    _rewarded = std::make_unique<MaxRewarded>(RewardedAdUnitId, this);
    _appopen = std::make_unique<MaxAppOpen>(AppOpenUnitId, this);
    if (!RewardedInterstitialAdUnitId.empty())
        _rewardedInterstitial = std::make_unique<MaxRewardedInterstitial>(RewardedInterstitialAdUnitId, this);
    _banner = std::make_unique<MaxBanner>(BannerAdUnitId, sdk::AdViewPosition::BottomCenter, this);
    // The game asks for its banner as the scene starts, which may be before the SDK is ready.
    if (bannerWanted_) _banner->ToggleBannerVisibility(*bannerWanted_);
    if (!MRecAdUnitId.empty())
        _mrec = std::make_unique<MaxMrec>(MRecAdUnitId, sdk::AdViewPosition::BottomCenter, this);
    if (!AppOpenUnitId.empty()) {
        engine::Debug::Log("MAX App Open SDK Initialized");
        // The handlers hold a plain pointer to a controller this client owns. Main() ties them to
        // the client's lifetime, so they do not run after both are gone.
        MaxAppOpen* appOpen = _appopen.get();
        sdk::AdFormatEvents events;
        events.onLoaded = [appOpen](const std::string&, const sdk::AdInfo&) {
            appOpen->OnAppOpenLoadedEvent();
        };
        events.onHidden = [appOpen](const std::string&, const sdk::AdInfo&) {
            appOpen->OnAppOpenDismissedEvent();
        };
        // Without it an ad that never came up would count as on screen, and play would stay paused.
        events.onDisplayFailed = [appOpen](const std::string&, const sdk::AdError&, const sdk::AdInfo&) {
            appOpen->OnAppOpenDisplayFailedEvent();
        };
        sdk_->SetEvents(sdk::AdFormat::AppOpen, Main(std::move(events)));
    }
}

void MaxAdsClient::Update() {
    if (_loadRoutines.empty()) return;
    // Taken off the queue before it starts, so work it enqueues lines up behind the rest. Three
    // routines queued together start on three successive frames.
    engine::Routine next = std::move(_loadRoutines.front());
    _loadRoutines.pop_front();
    StartCoroutine(std::move(next));
}

void MaxAdsClient::OnApplicationPause(bool paused) {
    HandlePause(paused);
}

void MaxAdsClient::Enqueue(engine::Routine loadRoutine) {
    _loadRoutines.push_back(std::move(loadRoutine));
}

bool MaxAdsClient::fullScreenShowing() const {
    // A controller that has not been created counts as not showing. The AdMob app-open ad is not
    // covered here; FullScreenAds::Showing() adds it.
    return (_interstitial && _interstitial->showing()) || (_rewarded && _rewarded->showing()) ||
           (_rewardedInterstitial && _rewardedInterstitial->showing()) || (_appopen && _appopen->showing());
}

bool MaxAdsClient::IsRewardedVideoReady() const {
    return sdk_ && sdk_->IsReady(sdk::AdFormat::Rewarded, RewardedAdUnitId);
}

bool MaxAdsClient::IsInterstitialLoaded() const {
    return sdk_ && sdk_->IsReady(sdk::AdFormat::Interstitial, InterstitialAdUnitId);
}

// Answers more than the name says: the unit id must be set and the SDK must have such an ad ready.
bool MaxAdsClient::IsRewardedInterstitialAdUnitId() const {
    return !RewardedInterstitialAdUnitId.empty() && sdk_ &&
           sdk_->IsReady(sdk::AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxAdsClient::HandlePause(bool isPause) {
    // Only a resume goes further. If no app-open ad is ready then, ShowAdIfReady starts a load
    // instead.
    if (isPause || AppConfig::AppOpenAdUnitId.empty() || !_appopen) return;
    _appopen->ShowAdIfReady();
}

// No placement is capped by name; the pacing of interstitials is done by time in ShowInterstitial.
bool MaxAdsClient::IsRewardedVideoPlacementCapped(const std::string&) const {
    return false;
}
bool MaxAdsClient::IsInterstitialPlacementCapped(const std::string&) const {
    return false;
}

// Tries a rewarded video first, then a rewarded interstitial, and otherwise answers Failed. The
// callback is either moved into one controller or called here, never both.
void MaxAdsClient::ShowRewardedVideo(const std::string& placementName, RewardCallback onRewarded) {
    if (!AdsTurnedOn()) {
        if (onRewarded) onRewarded(ShowResult::Failed);
        return;
    }
    if (IsRewardedVideoReady() && _rewarded) {
        engine::Debug::Log("<color=green>Show Video Reward</color>");
        ClearAppOpenCanShow();
        _rewarded->ShowRewardedAd(placementName, std::move(onRewarded));
        return;
    }
    if (IsRewardedInterstitialAdUnitId() && _rewardedInterstitial) {
        engine::Debug::Log("<color=green>ShowRewardedInterstitialAd</color>");
        _rewardedInterstitial->ShowRewardedInterstitialAd(placementName, std::move(onRewarded));
        return;
    }
    if (onRewarded) onRewarded(ShowResult::Failed);
}

void MaxAdsClient::ShowRewardedInterstitialAd(const std::string& placementName, RewardCallback onRewarded) {
    if (IsRewardedInterstitialAdUnitId() && _rewardedInterstitial) {
        engine::Debug::Log("<color=green>ShowRewardedInterstitialAd</color>");
        _rewardedInterstitial->ShowRewardedInterstitialAd(placementName, std::move(onRewarded));
        return;
    }
    if (onRewarded) onRewarded(ShowResult::Failed);
}

bool MaxAdsClient::LoadInterstitial() {
    return _interstitial && _interstitial->LoadInterstitial();
}

void MaxAdsClient::ShowInterstitial(const std::string& placementName) {
    if (!AdsTurnedOn()) return;
    // An unset predicate counts as play not yet pressed, so start-up must assign it before
    // interstitials can appear.
    if (!isPressPlay || !isPressPlay()) return;
    const double capping = VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20);
    // A tiny tolerance so that "exactly that many seconds" holds on a clock summed from frame times.
    if (sdk::SdkTimeline::Now() - LastTimeShowed + 1e-6 < capping) return;
    ClearAppOpenCanShow();
    if (_interstitial) _interstitial->ShowInterstitial(placementName);
}

void MaxAdsClient::ToggleMRec(bool isActive) {
    if (_mrec) _mrec->ToggleMRecVisibility(isActive);
}

void MaxAdsClient::ToggleBanner(bool isActive) {
    // Tested before anything is stored, so a request made while ads are off is not remembered for
    // later.
    if (!AdsTurnedOn()) return;
    if (_banner)
        _banner->ToggleBannerVisibility(isActive);
    else
        bannerWanted_ = isActive;
}

void MaxAdsClient::TrackAdRevenue(const sdk::AdInfo& adInfo) {
    std::string format = adInfo.adFormat;
    std::transform(format.begin(), format.end(), format.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Analytics::LogAdRevenue("max", adInfo.networkName, format, "USD", adInfo.revenue);
}

void MaxAdsClient::SetLastTimeShowed() {
    LastTimeShowed = sdk::SdkTimeline::Now();
}

}  // namespace reefbite
