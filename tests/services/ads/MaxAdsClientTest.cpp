/*
 * Drives the ad client against a fake mediation SDK whose load, show and close events the tests
 * fire by hand. A typical run initialises the SDK, completes a load, requests a show, fires events
 * through the stored handlers and then steps the engine so that queued work can deliver the
 * result. Game time moves with those steps, which lets retry delays and pacing be tested to within
 * a few frames. The initialise and load steps have to come first, because a request made without
 * them is answered with a failure.
 */
#include <thread>

#include "../ServicesFixture.h"
#include "app/ApplicationStart.h"
#include "services/ads/MaxRewarded.h"
#include "services/ads/RewardedAdController.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite::testing {
namespace {

using sdk::AdFormat;

class AdClient : public ServicesFixture {
protected:
    // Results are appended and not overwritten, so a callback that runs twice shows up as a second
    // entry.
    std::vector<ShowResult> results;
    RewardCallback Record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
    // Order matters: the client asks for its ads once the SDK reports itself initialised, and the
    // load completed here is that request.
    void LoadRewarded() {
        InitializeAds();
        ads.CompleteLoad(AdFormat::Rewarded);
    }
};

// Each row is the event sequence that the SDK sends for one show, duplicates and disorder included.
enum class Ev { Displayed, Reward, Hidden, DisplayFailed };
struct ShowCase {
    const char* name;
    std::vector<Ev> events;
    ShowResult expected;
};

// WithParamInterface adds GetParam() to a fixture that already derives from Test, so the AdClient
// helpers stay available.
class RewardedShow : public AdClient, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedShow, EndsInExactlyOneResult) {
    LoadRewarded();
    client().ShowRewardedVideo("Revive", Record());
    ASSERT_EQ(ads.ShowCount(AdFormat::Rewarded), 1);
    // The handlers are called directly, as the SDK would call them, with no frame in between; the
    // whole sequence falls within one frame.
    auto e = ads.events(AdFormat::Rewarded);
    const std::string unit = client().RewardedAdUnitId;
    for (Ev ev : GetParam().events) {
        switch (ev) {
            case Ev::Displayed:
                e.onDisplayed(unit, {});
                break;
            case Ev::Reward:
                e.onRewardReceived(unit, {}, {});
                break;
            case Ev::Hidden:
                e.onHidden(unit, {});
                break;
            case Ev::DisplayFailed:
                e.onDisplayFailed(unit, {}, {});
                break;
        }
    }
    engine.Step(1);
    EXPECT_TRUE(results.empty()) << "a result never arrives inside the frame of the event that decided it";
    engine.Step(10);
    // Checked with ASSERT because the next line indexes the list. A size of 2 would mean that a
    // repeated event had reported again.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], GetParam().expected);
}

// The first Hidden or DisplayFailed settles the show, and a reward counts if it came before that.
// In RewardAfterHide the early Hidden gives Skipped and the later Reward changes nothing; in
// LateDisplayedKeepsReward a Displayed that follows the Reward does not erase it.
INSTANTIATE_TEST_SUITE_P(
    Events, RewardedShow,
    ::testing::Values(
        ShowCase{"RewardThenHide", {Ev::Displayed, Ev::Reward, Ev::Hidden}, ShowResult::Finished},
        ShowCase{"HideAlone", {Ev::Displayed, Ev::Hidden}, ShowResult::Skipped},
        ShowCase{"DisplayFailure", {Ev::DisplayFailed}, ShowResult::Failed},
        ShowCase{"HiddenTwice", {Ev::Displayed, Ev::Reward, Ev::Hidden, Ev::Hidden}, ShowResult::Finished},
        ShowCase{"RewardAfterHide", {Ev::Displayed, Ev::Hidden, Ev::Reward, Ev::Hidden}, ShowResult::Skipped},
        ShowCase{"LateDisplayedKeepsReward", {Ev::Reward, Ev::Displayed, Ev::Hidden}, ShowResult::Finished},
        ShowCase{"FailureThenHide", {Ev::DisplayFailed, Ev::Hidden, Ev::Reward}, ShowResult::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdClient, RewardedRequestWithNothingLoadedFailsBeforeReturning) {
    InitializeAds();
    client().ShowRewardedVideo("SkipLevelAds", Record());
    // No frame has been stepped since the request, so the failure must have been reported from
    // inside the call itself.
    ASSERT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    client().ShowRewardedVideo("SkipLevelAds", nullptr);  // no callback: nothing to report, no crash
    engine.Step(5);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(ads.ShowCount(AdFormat::Rewarded), 0);
}

TEST_F(AdClient, RewardedRequestBeforeTheSdkIsReadyFails) {
    // InitializeAds() is deliberately left out: the client exists because the scene has loaded,
    // but the SDK has not been started.
    client().ShowRewardedVideo("Revive", Record());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(AdClient, ASecondRequestWhileAShowRunsFailsAndLeavesTheFirstCaller) {
    LoadRewarded();
    std::vector<ShowResult> second;
    client().ShowRewardedVideo("Revive", Record());
    // Marks an ad as ready so that the refusal of the second request comes from the running show
    // and not from a lack of ads.
    ads.SetReady(AdFormat::Rewarded, true);  // the SDK already holds the next ad
    client().ShowRewardedVideo("ItemAds", [&](ShowResult r) { second.push_back(r); });
    auto e = ads.events(AdFormat::Rewarded);
    e.onRewardReceived("", {}, {});
    e.onHidden("", {});
    engine.Step(10);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(AdClient, EventsFromAnotherThreadAreHandledOnTheMainThread) {
    LoadRewarded();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    client().ShowRewardedVideo("NextLevelAds", [&](ShowResult r) {
        calledOn = std::this_thread::get_id();
        results.push_back(r);
    });
    auto e = ads.events(AdFormat::Rewarded);
    // Join comes before any check, so the two threads never touch the results at once. The
    // callback must still run later, on the thread that steps the engine.
    std::thread sdkThread([&] {
        e.onDisplayed("", {});
        e.onRewardReceived("", {}, {});
        e.onHidden("", {});
        e.onHidden("", {});
    });
    sdkThread.join();
    EXPECT_GT(engine.dispatcher().pending(), 0) << "the events wait for the main thread";
    engine.Step(10);
    ASSERT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(calledOn, mainThread);
}

TEST_F(AdClient, TwoEventsInOneFrameRunTheirRoutinesOnConsecutiveFrames) {
    InitializeAds();
    ads.FailLoad(AdFormat::Rewarded);
    ads.FailLoad(AdFormat::Interstitial);
    // Each failed load queues one routine and each frame takes one off the queue, so the count
    // goes 2, 1, 0.
    EXPECT_EQ(client().queuedRoutines(), 2u);
    engine.Step(1);
    EXPECT_EQ(client().queuedRoutines(), 1u);
    engine.Step(1);
    EXPECT_EQ(client().queuedRoutines(), 0u);
}

TEST_F(AdClient, FailedLoadsRetryAfterGrowingDelaysInGameTime) {
    InitializeAds();
    // The delay doubles with each failure in a row and stays at 16 s from the fourth on.
    const std::vector<double> delays{2, 4, 8, 16, 16};
    for (double delay : delays) {
        const int before = ads.LoadCount(AdFormat::Rewarded);
        const double failedAt = engine::Time::Current().time;
        ads.FailLoad(AdFormat::Rewarded);
        // The 40 s limit ends the loop if no retry comes. The newest load would then be one from
        // before the failure, so the wait would not be positive and the check below would fail.
        while (ads.LoadCount(AdFormat::Rewarded) == before && engine::Time::Current().time < failedAt + 40)
            engine.Step(1);
        const double waited = ads.loads.back().gameTime - failedAt;
        // The lower bound allows for rounding in the clock, and the upper one for three frames
        // spent passing through the queue.
        EXPECT_GE(waited, delay - 1e-3) << "retry after " << delay << " s";
        EXPECT_LE(waited, delay + 3.0 / 60) << "retry after " << delay << " s";
    }
    // A success starts the count again.
    ads.CompleteLoad(AdFormat::Rewarded);
    const int before = ads.LoadCount(AdFormat::Rewarded);
    // After a success this failure counts as the first again, so the retry is due after 2 s and
    // not 16; 2.1 s leaves six frames to spare.
    ads.FailLoad(AdFormat::Rewarded);
    StepSeconds(2.1);
    EXPECT_EQ(ads.LoadCount(AdFormat::Rewarded), before + 1);
}

TEST_F(AdClient, ARetryWaitsWhileTheGameIsFrozen) {
    InitializeAds();
    const int before = ads.LoadCount(AdFormat::Interstitial);
    ads.FailLoad(AdFormat::Interstitial);
    engine::Time::Current().timeScale = 0;
    // With the time scale at 0 these 1800 frames add no game time, so the full 2 s delay is still
    // due once the scale returns to 1.
    StepSeconds(30);
    EXPECT_EQ(ads.LoadCount(AdFormat::Interstitial), before);
    engine::Time::Current().timeScale = 1;
    StepSeconds(2.1);
    EXPECT_EQ(ads.LoadCount(AdFormat::Interstitial), before + 1);
}

class Interstitial : public AdClient {
protected:
    // Leaves an interstitial loaded and play pressed, so what still holds a show back is the
    // capping time, 20 s by default. The base TearDown() clears the play flag.
    void SetUp() override {
        AdClient::SetUp();
        InitializeAds();
        DataGame::IS_PRESS_PLAY = true;
        ads.CompleteLoad(AdFormat::Interstitial);  // stamps the pacing clock
    }
};

TEST_F(Interstitial, ShowsOnlyOnceTheCappingTimeHasPassedSinceTheLastLoad) {
    StepSeconds(19);
    client().ShowInterstitial("EndLevel");
    EXPECT_EQ(ads.ShowCount(AdFormat::Interstitial), 0) << "19 s after the load";
    // Reaches exactly 20 s, which shows that the limit itself is enough. The refused request is
    // not kept for later, so the test has to ask again.
    StepSeconds(1);
    client().ShowInterstitial("EndLevel");
    EXPECT_EQ(ads.ShowCount(AdFormat::Interstitial), 1) << "20 s after the load";
}

TEST_F(Interstitial, ARewardedLoadPushesTheNextInterstitialBack) {
    StepSeconds(15);
    ads.CompleteLoad(AdFormat::Rewarded);
    StepSeconds(10);
    // 25 s have passed since the interstitial loaded but 10 s since the rewarded ad did, and the
    // later load is the one that counts.
    client().ShowInterstitial("Home");
    EXPECT_EQ(ads.ShowCount(AdFormat::Interstitial), 0);
    StepSeconds(10);
    client().ShowInterstitial("Home");
    EXPECT_EQ(ads.ShowCount(AdFormat::Interstitial), 1);
}

TEST_F(Interstitial, NoneBeforeTheFirstPlay) {
    DataGame::IS_PRESS_PLAY = false;
    // Far beyond the capping time, so the refusal can come from the play flag alone.
    StepSeconds(60);
    client().ShowInterstitial("Home");
    EXPECT_EQ(ads.ShowCount(AdFormat::Interstitial), 0);
}

TEST_F(Interstitial, LoadIsRefusedFromItsStartUntilTheShownAdCloses) {
    EXPECT_FALSE(client().LoadInterstitial()) << "loaded, never shown";
    StepSeconds(20);
    client().ShowInterstitial("Shop");
    EXPECT_FALSE(client().LoadInterstitial());
    const int loads = ads.LoadCount(AdFormat::Interstitial);
    ads.events(AdFormat::Interstitial).onHidden("", {});
    // A repeated close must not start a second load. The count is read without stepping a frame,
    // so the reload happens inside the handler.
    ads.events(AdFormat::Interstitial).onHidden("", {});
    EXPECT_EQ(ads.LoadCount(AdFormat::Interstitial), loads + 1) << "one close, one reload";
}

TEST_F(AdClient, BannerSitsTransparentAtTheBottomCentreAndToggles) {
    InitializeAds();
    ASSERT_TRUE(ads.views.count(AdFormat::Banner));
    EXPECT_EQ(ads.views[AdFormat::Banner].second, sdk::AdViewPosition::BottomCenter);
    EXPECT_EQ(ads.viewBackground[AdFormat::Banner], engine::Color::Clear());
    // Asked with count() because indexing a missing key would insert it.
    EXPECT_FALSE(ads.views.count(AdFormat::MRec)) << "the medium rectangle has no unit id";
    client().ToggleBanner(true);
    EXPECT_TRUE(ads.ViewVisible(AdFormat::Banner));
    client().ToggleBanner(false);
    EXPECT_FALSE(ads.ViewVisible(AdFormat::Banner));
}

TEST_F(AdClient, BannerAskedForBeforeTheSdkIsReadyShowsOnceItIs) {
    client().ToggleBanner(true);  // the scene starts before the SDK reports itself initialised
    InitializeAds();
    EXPECT_TRUE(ads.ViewVisible(AdFormat::Banner));
}

TEST_F(AdClient, RemoteSwitchOffRefusesRewardedInterstitialAndBanner) {
    // Set on the server side before start-up, but it takes effect when the first fetch is
    // activated, so the banner call below still goes through.
    remote.server = {{"isturnonads", "false"}};
    InitializeAds();
    ads.CompleteLoad(AdFormat::Rewarded);
    ads.CompleteLoad(AdFormat::Interstitial);
    client().ToggleBanner(true);
    CompleteAnalyticsStartup();  // runs the first fetch and activation
    DataGame::IS_PRESS_PLAY = true;
    // Longer than the default capping time, so pacing cannot be the reason for the interstitial's
    // refusal.
    StepSeconds(30);

    client().ShowRewardedVideo("Revive", Record());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    client().ShowInterstitial("EndLevel");
    EXPECT_EQ(ads.ShowCount(AdFormat::Interstitial), 0);
    // The switch blocks this call as well, so the request to hide has no effect and the banner
    // stays visible.
    client().ToggleBanner(false);
    EXPECT_TRUE(ads.ViewVisible(AdFormat::Banner)) << "a banner shown before the switch went off stays";
}

TEST_F(AdClient, NoPlacementIsCapped) {
    for (const char* p : {"", "Revive", "EndLevel", "test"}) {
        EXPECT_FALSE(client().IsRewardedVideoPlacementCapped(p));
        EXPECT_FALSE(client().IsInterstitialPlacementCapped(p));
    }
}

TEST_F(AdClient, PaidImpressionReachesAnalyticsUnchanged) {
    InitializeAds();
    CompleteAnalyticsStartup();
    // The amount arrives as the same number, while the format "REWARDED" is expected in lower case
    // in the event.
    sdk::AdInfo info{"", "AppLovin", "REWARDED", "", 0.0025};
    ads.events(AdFormat::Rewarded).onRevenuePaid("", info);
    ASSERT_FALSE(analytics.events.empty());
    // Takes the newest event, since start-up may have logged others. Comparing the whole list then
    // fixes the order and number of parameters as well as their values.
    const auto& ev = analytics.events.back();
    EXPECT_EQ(ev.name, "ad_impression_vantor");
    const std::vector<sdk::AnalyticsParameter> expected{{"ad_platform", std::string("max")},
                                                        {"ad_source", std::string("AppLovin")},
                                                        {"ad_format", std::string("rewarded")},
                                                        {"currency", std::string("USD")},
                                                        {"value", 0.0025}};
    EXPECT_EQ(ev.parameters, expected);
}

TEST_F(AdClient, SceneLoadsKeepOneClientAndADuplicateRemovesItsObject) {
    engine::GameObject* first = client().gameObject();
    // A second scene, then the first one unloaded: the client survives both.
    engine.scenes().LoadScene(engine.scenes().AddToBuild("Second", nullptr), engine::LoadSceneMode::Additive);
    // The second scene was added alongside the first, so one scene remains loaded after index 0 is
    // removed.
    EXPECT_TRUE(engine.scenes().UnloadScene(0));
    engine.Step(1);
    EXPECT_EQ(MaxAdsClient::Existing()->gameObject(), first);
    EXPECT_FALSE(first->isDestroyed());
    engine::GameObject* copy = engine.scene().CreateObject("placed copy");
    // A second client removes its whole game object within a frame, while Instance() goes on
    // returning the first one.
    copy->AddComponent<MaxAdsClient>();
    engine.Step(1);
    EXPECT_EQ(engine.scene().Find("placed copy"), nullptr);
    EXPECT_EQ(MaxAdsClient::Instance()->gameObject(), first);
}

}  // namespace
}  // namespace reefbite::testing
