/*
 * Checks how remote values are read, either from the fake service after activation or from the
 * local dictionary, with the caller's default for an absent key or a text that does not parse. The
 * service tests fill the fake's server map first and then run start-up or a fetch, which makes the
 * values visible to the readers. Other tests cover the log lines, the date format and a reload of
 * the key set on a second thread.
 */
#include <thread>

#include "../ServicesFixture.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite::testing {
namespace {

class RemoteConfig : public ServicesFixture {
protected:
    void Deliver(std::map<std::string, std::string> values) {
        // The values must be in place before start-up, which is what fetches and activates them.
        remote.server = std::move(values);
        CompleteAnalyticsStartup();
    }
};

TEST_F(RemoteConfig, ReadsGiveTheDefaultBeforeTheFirstActivation) {
    remote.server = {{"cappingtimeinter", "5"}, {"isturnonads", "false"}};
    (void)remote.FetchAsync(0);
    (void)remote.ActivateAsync();  // the service holds values, but this run has not activated them
    // The service would answer 5 and false, so both defaults differ from what an early read would
    // give.
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20), 20);
    EXPECT_TRUE(VantorRemoteConfig::GetBoolConfig("isturnonads", true));
}

TEST_F(RemoteConfig, NumberReadsParseTheWholeTextOrFallBack) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    // The two readers can part ways on one text: "1.5" is no integer but a valid float, and
    // 99999999999 is beyond a 32-bit int yet fits a float. 1e39 is past the largest float, about
    // 3.4e38, so both fall back. A leading plus is accepted, while spaces, hex, nan and inf are
    // not.
    for (const Case& c : {Case{"15", 15, 15}, Case{"-3", -3, -3}, Case{"+7", 7, 7}, Case{"abc", 20, 2.5f},
                          Case{"", 20, 2.5f}, Case{"1.5", 20, 1.5f}, Case{"99999999999", 20, 99999999999.0f},
                          Case{"1e39", 20, 2.5f}, Case{"nan", 20, 2.5f}, Case{"inf", 20, 2.5f},
                          Case{" 4", 20, 2.5f}, Case{"4 ", 20, 2.5f}, Case{"0x10", 20, 2.5f}}) {
        // Drops what the previous text left behind, so it cannot answer for this one; the service
        // is then set again.
        VantorRemoteConfig::Reset();
        VantorRemoteConfig::SetService(&remote);
        remote.server = {{"cappingtimeinter", c.text}};
        (void)VantorRemoteConfig::FetchData();
        EXPECT_EQ(VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20), c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(VantorRemoteConfig::GetFloatConfig("cappingtimeinter", 2.5f), c.asFloat)
            << '"' << c.text << '"';
        // The local dictionary reads its texts the same way.
        VantorRemoteConfig::playfabConfig = {{"n", c.text}};
        EXPECT_EQ(VantorRemoteConfig::PlayfabIntConfig("n", 20), c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(VantorRemoteConfig::PlayfabFloatConfig("n", 2.5f), c.asFloat) << '"' << c.text << '"';
    }
    // The dictionary is static and would otherwise carry the last text beyond this test.
    VantorRemoteConfig::playfabConfig.clear();
}

TEST_F(RemoteConfig, BoolReadsUseTheServiceReadingAndTheCallersDefault) {
    Deliver({{"isturnonads", "false"}, {"flag", "1"}});
    // The defaults here and on the next line are the opposite of the stored values, so falling
    // back by mistake would fail.
    EXPECT_FALSE(VantorRemoteConfig::GetBoolConfig("isturnonads", true));
    EXPECT_TRUE(VantorRemoteConfig::GetBoolConfig("flag", false));
    EXPECT_TRUE(VantorRemoteConfig::GetBoolConfig("absent", true));
    EXPECT_FALSE(VantorRemoteConfig::GetBoolConfig("absent", false));
    EXPECT_EQ(VantorRemoteConfig::GetStringConfig("cappingtimeinter", "xxx"), "xxx");
    EXPECT_FLOAT_EQ(VantorRemoteConfig::GetFloatConfig("absent", 2.5f), 2.5f);
}

/// The debug log lines written while `fn` runs.
template <class Fn>
std::string LoggedBy(Fn fn) {
    std::string logged;
    engine::Debug::logEnabled = true;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& l) { logged += l + "\n"; });
    fn();
    // The sink holds a reference to the local string, so it has to be removed before this function
    // returns.
    engine::Debug::SetSink(nullptr);
    engine::Debug::logEnabled = false;
    return logged;
}

TEST_F(RemoteConfig, ThrottledFetchLogsTheThrottlesEndAndChangesNothing) {
    // Activates 15 first. The server then offers 30, but the fetch fails, so the final read must
    // still give 15.
    Deliver({{"cappingtimeinter", "15"}});
    remote.server = {{"cappingtimeinter", "30"}};
    remote.status = sdk::LastFetchStatus::Failure;
    remote.failureReason = sdk::FetchFailureReason::Throttled;
    remote.throttledEndTimeMs = 1'800'000'000'000;
    const std::string logged = LoggedBy([] { VantorRemoteConfig::FetchDataNow(); });
    EXPECT_NE(logged.find("Fetch throttled until 2027-01-15 08:00:00 UTC\n"), std::string::npos) << logged;
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20), 15);
}

TEST_F(RemoteConfig, ActivationLogsTheLastFetchTime) {  // the fake fetches at 1,700,000,000 s
    remote.server = {{"cappingtimeinter", "15"}};
    // Start-up runs inside the capture because activation is what writes the line.
    const std::string logged = LoggedBy([&] { CompleteAnalyticsStartup(); });
    EXPECT_NE(logged.find("Remote data loaded and ready (last fetch time 2023-11-14 22:13:20 UTC).\n"),
              std::string::npos)
        << logged;
}

TEST(RemoteConfigLog, MomentsAreDatesAndTimesInUtc) {
    struct Case {
        int64_t at;
        const char* text;
    };
    // Milliseconds are dropped towards the earlier second: 999 ms past a second adds nothing, and
    // -5 ms falls in the last second of 1969, where cutting towards zero would give 1970.
    for (const Case& c :
         {Case{1'800'000'000'000, "2027-01-15 08:00:00 UTC"},
          Case{1'800'000'000'999, "2027-01-15 08:00:00 UTC"}, Case{86'400'000, "1970-01-02 00:00:00 UTC"},
          Case{0, "1970-01-01 00:00:00 UTC"}, Case{-5, "1969-12-31 23:59:59 UTC"}})
        EXPECT_EQ(VantorRemoteConfig::FormatMoment(c.at), c.text) << c.at;
    EXPECT_FALSE(VantorRemoteConfig::FormatMoment(INT64_MAX).empty()) << "a far moment still prints";
}

TEST_F(RemoteConfig, ActivationOnAnotherThreadSwapsTheWholeKeySet) {
    Deliver({{"a", "1"}, {"b", "2"}});
    std::atomic<bool> stop = false;
    std::thread activator([&] {
        // Each reload publishes the same two keys, so 2 is the only right size however the threads
        // interleave.
        for (int i = 0; i < 200; ++i) VantorRemoteConfig::ReloadFirebaseKeys();
        stop = true;
    });
    while (!stop) {
        auto keys = VantorRemoteConfig::firebaseRemoteKeys();
        ASSERT_EQ(keys->size(), 2u) << "a reader never sees a half-filled set";
    }
    activator.join();
}

TEST_F(RemoteConfig, LocalDictionaryBoolIsAnIntegerEqualToOne) {
    // "two" parses but is not 1, so it reads false even against a default of true; "word" is no
    // integer, so the default decides.
    VantorRemoteConfig::playfabConfig = {{"one", "1"}, {"two", "2"}, {"word", "true"}};
    EXPECT_TRUE(VantorRemoteConfig::PlayfabBoolConfig("one", false));
    EXPECT_FALSE(VantorRemoteConfig::PlayfabBoolConfig("two", true));
    EXPECT_TRUE(VantorRemoteConfig::PlayfabBoolConfig("word", true));
    EXPECT_FALSE(VantorRemoteConfig::PlayfabBoolConfig("word", false));
}

TEST_F(RemoteConfig, JsonReadsReportBadText) {
    VantorRemoteConfig::playfabConfig = {{"good", "[1, 2]"},
                                         {"bad", "[1,"},
                                         {"deep", std::string(100000, '[') + std::string(100000, ']')},
                                         {"huge", "[1e400]"}};
    std::optional<engine::Json> out;
    const std::string logged =
        LoggedBy([&] { EXPECT_FALSE(VantorRemoteConfig::PlayfabJsonConfig("bad", out)); });
    EXPECT_EQ(logged.rfind("GetJsonConfig Json , key bad, exception: ", 0), 0u) << logged;
    EXPECT_TRUE(VantorRemoteConfig::PlayfabJsonConfig("good", out));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->Dump(), "[1,2]");
    // The result still holds [1,2] from the good read, so the first failure must empty it as well
    // as return false.
    for (const char* key : {"bad", "deep", "huge"}) {
        EXPECT_FALSE(VantorRemoteConfig::PlayfabJsonConfig(key, out)) << key;
        EXPECT_FALSE(out.has_value()) << key;
    }
}

}  // namespace
}  // namespace reefbite::testing
