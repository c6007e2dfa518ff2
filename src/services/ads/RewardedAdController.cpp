/*
 * Runs the load, show and settle cycle shared by the rewarded formats. Show stores the caller's
 * callback and raises awaitingResult_; the SDK's events then adjust _showResult, and the close or
 * a display failure lowers the flag, queues the result and loads the next ad. Results and load
 * retries both run as routines on the client's queue.
 */
#include "services/ads/RewardedAdController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "services/ads/FullScreenAds.h"
#include "services/ads/MaxAdsClient.h"
#include "services/analytics/Analytics.h"

namespace reefbite {
namespace {

// Waits a frame, so the callback never runs inside the Show call or the SDK event that settled it.
// The arguments are taken by value because the coroutine outlives its caller's locals; an empty
// callback is skipped.
engine::Routine ResultRoutine(ShowResult result, RewardCallback callback) {
    co_await engine::NextFrame();
    if (callback) callback(result);
}

}  // namespace

// The attempt is clamped to 0..4 before the power is taken: 1 gives 2 seconds, 3 gives 8, and 4 or
// 9 both give 16. Zero or a negative attempt gives 1.
double AdRetryDelaySeconds(int attempt) {
    return std::pow(2.0, std::min(4, std::max(0, attempt)));
}

engine::Routine AdRetryRoutine(double delay, std::function<void()> load) {
    co_await engine::WaitForSeconds(delay);
    load();
}

// adsClient must not be null. The texts are kept as bare pointers, so they must outlive the
// controller, as string literals do.
RewardedAdController::RewardedAdController(sdk::AdFormat format, std::string adUnitId,
                                           MaxAdsClient* adsClient, Texts texts)
    : adUnitId_(std::move(adUnitId)), _adsClient(adsClient), format_(format), texts_(texts) {
    sdk::AdFormatEvents e;
    e.onLoaded = [this](const std::string&, const sdk::AdInfo&) { OnLoaded(); };
    e.onLoadFailed = [this](const std::string&, const sdk::AdError& err) { OnLoadFailed(err); };
    e.onDisplayFailed = [this](const std::string&, const sdk::AdError& err, const sdk::AdInfo&) {
        OnDisplayFailed(err);
    };
    e.onDisplayed = [this](const std::string&, const sdk::AdInfo&) { OnDisplayed(); };
    e.onClicked = [this](const std::string&, const sdk::AdInfo&) { Log(" clicked"); };
    e.onHidden = [this](const std::string&, const sdk::AdInfo&) { OnHidden(); };
    e.onRewardReceived = [this](const std::string&, const sdk::AdReward&, const sdk::AdInfo&) {
        OnRewardReceived();
    };
    e.onRevenuePaid = [this](const std::string&, const sdk::AdInfo& info) {
        Log(" revenue paid");
        _adsClient->TrackAdRevenue(info);
    };
    // Handlers go in before the first load, so its events are not missed. With no SDK neither step
    // does anything, and Show answers Failed.
    if (sdk::IAdMediationSdk* s = _adsClient->sdk()) s->SetEvents(format_, _adsClient->Main(std::move(e)));
    Load();
}

void RewardedAdController::Log(const std::string& what) const {
    engine::Debug::Log(texts_.subject + what);
}

void RewardedAdController::Load() {
    if (sdk::IAdMediationSdk* s = _adsClient->sdk()) s->Load(format_, adUnitId_);
}

void RewardedAdController::EnqueueResult(ShowResult result, RewardCallback callback) {
    _adsClient->Enqueue(ResultRoutine(result, std::move(callback)));
}

void RewardedAdController::Show(const std::string& placementName, RewardCallback onRewarded) {
    sdk::IAdMediationSdk* s = _adsClient->sdk();
    // A show already on screen keeps its caller; a second request while it runs cannot be served.
    if (!awaitingResult_ && s && s->IsReady(format_, adUnitId_)) {
        _onRewarded = std::move(onRewarded);
        // The result if the ad closes with no reward event. This state is set before the SDK's
        // Show, so events raised inside that call are already accepted.
        _showResult = ShowResult::Skipped;
        awaitingResult_ = true;
        s->Show(format_, adUnitId_);
        FullScreenAds::Changed();
        Analytics::LogMonetize(texts_.monetizeEvent, placementName);
        return;
    }
    // No load here: the ad is already loading or waiting for its retry.
    EnqueueResult(ShowResult::Failed, std::move(onRewarded));
}

void RewardedAdController::OnLoaded() {
    Log(" loaded");
    if (texts_.stampsPacing) MaxAdsClient::SetLastTimeShowed();
    _retryAttempt = 0;
}

void RewardedAdController::OnLoadFailed(const sdk::AdError& error) {
    // Counted before the delay is worked out, so the first failure waits 2 seconds and the second
    // 4.
    ++_retryAttempt;
    const double delay = AdRetryDelaySeconds(_retryAttempt);
    Log(" failed to load with error code: " + error.codeName);
    _adsClient->Enqueue(AdRetryRoutine(delay, [this] { Load(); }));
}

void RewardedAdController::OnDisplayFailed(const sdk::AdError& error) {
    Log(" failed to display with error code: " + error.codeName);
    if (!awaitingResult_) return;  // not ours, or already settled
    awaitingResult_ = false;
    FullScreenAds::Changed();
    _showResult = ShowResult::Failed;
    EnqueueResult(ShowResult::Failed, std::move(_onRewarded));
    _onRewarded = nullptr;
    Load();
}

void RewardedAdController::OnDisplayed() {
    Log(" displayed");
    // A late "displayed" after the reward must not take the reward back.
    if (awaitingResult_ && _showResult != ShowResult::Finished) _showResult = ShowResult::Skipped;
}

void RewardedAdController::OnRewardReceived() {
    Log(" received reward");
    // Only recorded here; the caller hears of it when the ad closes. A show that gets a reward and
    // then closes goes from Skipped to Finished, and OnHidden queues Finished.
    if (awaitingResult_) _showResult = ShowResult::Finished;
}

void RewardedAdController::OnHidden() {
    Log(" dismissed");
    if (!awaitingResult_) return;  // a second close of the same show pays nothing more
    // Lowered before Changed, so code that reads showing() from there on sees the ad as gone.
    awaitingResult_ = false;
    FullScreenAds::Changed();
    EnqueueResult(_showResult, std::move(_onRewarded));
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onRewarded = nullptr;
    Load();
}

}  // namespace reefbite
