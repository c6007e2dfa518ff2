// Analytics calls made while the game cannot reach the analytics service are kept in the save, so a run
// that ends offline (or is killed) loses none of them: a later run sends them, once, when it is online.
#include <sqlite3.h>

#include <filesystem>

#include "../ServicesFixture.h"
#include "services/analytics/FirebaseLogServer.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;

/// The services over a save file that every frame's end writes, as the game runs them.
class KeptAnalytics : public ServicesFixture {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kept-analytics-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = engine::KeyValueStore::Open(File());
        ServicesFixture::SetUp();
        engine.AddFrameEndHook([this] { store->Save(); });
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string File() const { return dir + "/save.db"; }
    /// The game quits and starts again on the same save, online or not.
    void Restart(bool online) {
        Services::Stop();
        engine::KeyValueStore::SetCurrent(nullptr);
        store.reset();
        store = engine::KeyValueStore::Open(File());
        engine::KeyValueStore::SetCurrent(store.get());
        engine::Network::reachable = online;
        sdk::Sdks sdks{&ads, &appOpen, &analytics, &messaging, &attribution, &remote};
        ServicesOptions options;
        options.headless = true;
        options.verbose = true;
        Services::StartWith(engine, options, sdks);
    }
    /// The calls the save file holds for a later run.
    size_t KeptInTheFile() const {
        auto other = engine::KeyValueStore::Open(File());  // reads the file as a next run would
        size_t n = 0;
        for (const std::string& key : other->Keys()) n += key.rfind(FirebaseLogServer::KEPT_PREFIX, 0) == 0;
        return n;
    }

    std::string dir;
};

TEST_F(KeptAnalytics, CallsMadeOfflineAreSentByTheNextRunOnlineInOrderAndNeverTwice) {
    engine::Network::reachable = false;
    IUserLog& log = UserLogServer::LogServer();
    log.LogEvent("first");
    log.LogEvent("second", "n", 2);
    log.LogEvent("third", "placement", "Revive");
    log.LogEvent("fourth",
                 std::vector<LogParameter>{LogParameter("value", 0.0025), LogParameter("whole", 2.0)});
    log.SetUserProperty("shop_open", "3");
    StepSeconds(5);
    EXPECT_TRUE(analytics.events.empty()) << "offline: nothing reaches the service";
    EXPECT_EQ(KeptInTheFile(), 5u) << "a kill now loses nothing";

    Restart(false);  // a whole run offline: its own call joins the kept ones
    UserLogServer::LogServer().LogEvent("fifth");
    StepSeconds(3);
    EXPECT_TRUE(analytics.events.empty());

    Restart(true);
    ReachDependencyCheck();
    analytics.dependencyCheck->Succeed(sdk::DependencyStatus::Available);
    // Each frame: once the service has a call, the save no longer holds it, so no later run resends it.
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step(1);
        if (!analytics.events.empty()) {
            EXPECT_EQ(KeptInTheFile(), 0u) << "frame " << frame;
        }
    }
    ASSERT_EQ(analytics.names(), (std::vector<std::string>{"first", "second", "third", "fourth", "fifth"}));
    EXPECT_EQ(analytics.events[1].parameters, (std::vector<sdk::AnalyticsParameter>{{"n", int64_t{2}}}));
    EXPECT_EQ(analytics.events[2].parameters,
              (std::vector<sdk::AnalyticsParameter>{{"placement", std::string("Revive")}}));
    EXPECT_EQ(analytics.events[3].parameters,
              (std::vector<sdk::AnalyticsParameter>{{"value", 0.0025}, {"whole", 2.0}}))
        << "a whole double stays a double";
    EXPECT_EQ(analytics.userProperties["shop_open"], "3");

    analytics.events.clear();
    Restart(true);
    CompleteAnalyticsStartup();
    StepSeconds(1);
    EXPECT_TRUE(analytics.events.empty()) << "nothing is sent twice";
}

TEST_F(KeptAnalytics, ReleasedCallsWaitWhileTheSaveCannotForgetThem) {
    engine::Network::reachable = false;
    UserLogServer::LogServer().LogEvent("offline");
    StepSeconds(2);
    engine::Network::reachable = true;
    ReachDependencyCheck();
    {
        // Another process holds the save's write lock: the call cannot be taken out of the save yet.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        analytics.dependencyCheck->Succeed(sdk::DependencyStatus::Available);
        engine.Step(10);
        EXPECT_TRUE(analytics.events.empty()) << "sent while the save still holds it";
        sqlite3_close(holder);
    }
    engine.Step(2);
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"offline"});
    EXPECT_EQ(KeptInTheFile(), 0u);
}

TEST_F(KeptAnalytics, KeptTextThatIsNotACallIsSaidAndDropped) {
    Restart(false);
    store->SetString(FirebaseLogServer::KEPT_PREFIX + "0", "{\"k\":9}");
    store->SetString(FirebaseLogServer::KEPT_PREFIX + "1",
                     AnalyticsCall{AnalyticsCall::Kind::Event, "good", {}}.ToText());
    std::vector<std::string> errors;
    engine::Debug::SetSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    Restart(true);
    CompleteAnalyticsStartup();
    engine.Step(2);
    engine::Debug::SetSink({});
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"good"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"analytics_waiting_0\" does not hold an analytics event"), std::string::npos)
        << errors[0];
}

}  // namespace
}  // namespace reefbite::testing
