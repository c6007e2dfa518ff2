/*
 * Drives the log server and the monetize, level and property helpers against fake services,
 * stepping the engine by hand so that a test can choose the frame on which start-up ends. Events
 * logged early wait in a queue until start-up succeeds, and then reach the fake SDK, whose
 * recorded names, parameters and frames are compared. The monetize fixture completes start-up
 * first, so its events are recorded at once.
 */
#include "../ServicesFixture.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/FirebaseLogServer.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite::testing {
namespace {

using Analytics = reefbite::Analytics;

class LogServer : public ServicesFixture {};

TEST_F(LogServer, CallsBeforeStartUpReachTheSdkTogetherInOrderOnTheNextFrame) {
    IUserLog& log = UserLogServer::LogServer();
    log.LogEvent("first");
    log.LogEvent("second", "n", 2);
    log.LogEvent("third", std::vector<LogParameter>{});
    log.LogScene("Game");
    ReachDependencyCheck();
    // The check has been asked for but not answered, so nothing may have been sent yet.
    EXPECT_TRUE(analytics.events.empty());
    analytics.dependencyCheck->Succeed(sdk::DependencyStatus::Available);
    engine.Step(1);  // the start-up routine sees the check complete and releases the queue
    engine.Step(1);
    // Four calls were queued but three names arrive: LogScene adds nothing to the event list.
    ASSERT_EQ(analytics.names(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(analytics.events[0].frame, analytics.events[2].frame) << "one frame for all queued sends";
    EXPECT_TRUE(analytics.events[2].parameters.empty());

    log.LogEvent("after");
    EXPECT_EQ(analytics.names().back(), "after") << "sent at once after start-up";
}

TEST_F(LogServer, FailedStartUpKeepsQueueingUntilALaterSuccess) {
    UserLogServer::LogServer().LogEvent("early");
    CompleteAnalyticsStartup(false);
    UserLogServer::LogServer().LogEvent("late");
    engine.Step(5);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(remote.fetchCacheLifetimes.size(), 0u) << "no remote fetch after a failed check";
    // Reports the later success directly. One step then empties the queue, with the event from
    // before the failure still ahead of the one logged after it.
    UserLogServer::LogServer().InitComplete(true);
    engine.Step(1);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"early", "late"}));
}

TEST_F(LogServer, StartUpWaitsForTheNetwork) {
    engine::Network::reachable = false;
    StepSeconds(10);
    EXPECT_EQ(analytics.dependencyChecks, 0);
    engine::Network::reachable = true;
    // A little over a second, so that a wait of up to one second between looks at the network has
    // run out. The count of exactly one also shows that the ten offline seconds stored up no extra
    // checks.
    StepSeconds(1.1);
    EXPECT_EQ(analytics.dependencyChecks, 1);
}

TEST_F(LogServer, IsMadeOnce) {
    EXPECT_EQ(&UserLogServer::LogServer(), &UserLogServer::LogServer());
}

TEST_F(LogServer, SuccessfulStartUpForwardsTheTokenAndFetchesRemoteValues) {
    CompleteAnalyticsStartup();
    EXPECT_EQ(remote.fetchCacheLifetimes.front(), 6 * 3600.0);
    messaging.Deliver("token-123");
    EXPECT_EQ(attribution.uninstallToken, "token-123");
}

class MonetizeEvents : public LogServer {
protected:
    void SetUp() override {
        LogServer::SetUp();
        CompleteAnalyticsStartup();
        // The follow-up event reads this level from the store and sends it as the text "12".
        store->SetInt("CURRENT_LEVEL", 12);
    }
};

TEST_F(MonetizeEvents, RewardedVideoSendsTheShowThenTheFollowUpWithLevelAndPlacement) {
    Analytics::LogMonetize(Analytics::log_show_video_reward, "Revive");
    // Stops the test on a wrong count, because the lines below index both events.
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "monetize_show_video_reward");
    EXPECT_EQ(analytics.events[0].parameters,
              (std::vector<sdk::AnalyticsParameter>{{"location", std::string("Revive")}}));
    EXPECT_EQ(analytics.events[1].name, "rewarded_video_show");
    EXPECT_EQ(analytics.events[1].parameters,
              (std::vector<sdk::AnalyticsParameter>{{"level", std::string("12")},
                                                    {"placement", std::string("Revive")}}));
    // Attribution receives the follow-up alone, not the monetize event before it.
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].name, "rewarded_video_show");
}

TEST_F(MonetizeEvents, OnlyVideosAndInterstitialsHaveFollowUps) {
    struct Case {
        const char* event;
        std::vector<std::string> sent;
        size_t attributed;
    };
    const Case cases[] = {
        {Analytics::log_show_interstitial_normal,
         {"monetize_show_interstitial_normal", "interstitial_show"},
         1},
        {Analytics::log_show_interstitial_reward, {"monetize_show_interstitial_reward"}, 0},
    };
    for (const Case& c : cases) {
        // The recorders accumulate, so without clearing, the second case would also see the first
        // one's events.
        analytics.events.clear();
        attribution.events.clear();
        Analytics::LogMonetize(c.event, "test");
        EXPECT_EQ(analytics.names(), c.sent) << c.event;
        EXPECT_EQ(attribution.events.size(), c.attributed) << c.event;
    }
}

TEST_F(MonetizeEvents, LevelWinIsSentOnceWithItsWinRate) {
    Analytics::SetLevelLose(3, 1);
    // Overwrites the loss count with 3, so the win below gives 1 / (1 + 3) = 0.25.
    store->SetInt("level_3_lose", 3);
    Analytics::SetLevelWin(3, 1);
    Analytics::SetLevelWin(3, 1);
    ASSERT_EQ(analytics.names(), (std::vector<std::string>{"level_up", "winrate_3"}));
    EXPECT_EQ(analytics.events[1].parameters, (std::vector<sdk::AnalyticsParameter>{{"winrate", 0.25}}));
    Analytics::SetLevelLose(3, 9);
    EXPECT_EQ(Analytics::getLevelLose(3), 3) << "a won level keeps its losses";
}

TEST_F(MonetizeEvents, PropertyCounterSetsTheUserProperty) {
    EXPECT_EQ(Analytics::AddPropertyAnalystic("shop_open"), 1);
    EXPECT_EQ(Analytics::AddPropertyAnalystic("shop_open"), 2);
    EXPECT_EQ(analytics.userProperties["shop_open"], "2");
    EXPECT_EQ(Analytics::GetPropertyAnalystic("shop_open"), 2);
}

}  // namespace
}  // namespace reefbite::testing
