// The services over the desktop stand-ins, in a headless engine over a scratch data directory: what a
// scripted run leaves in analytics.jsonl and attribution.jsonl.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Services.h"
#include "app/StateDump.h"
#include "data/DataGame.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "sdk/desktop/HouseAdPlayer.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/MaxAdsClient.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own directory and in-memory store. The engine is a pointer because Start()
// builds it, so a test can put files in the directory or values in the store first, and can call
// Start() again for a second run within one test.
class DesktopServices : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine;
    // Read when the fixture is constructed, before SetUp() turns logging off, so TearDown() can
    // put back the value that was there before the test.
    bool savedLog = engine::Debug::logEnabled;

    void SetUp() override {
        static int n = 0;
        // The process id keeps test binaries running in parallel apart, and the static counter
        // does the same for tests within one process.
        dir = fs::temp_directory_path() /
              ("reefbite-services-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        // A process id can come round again, so leftovers from an aborted run are removed before
        // the directory is made afresh.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::KeyValueStore::SetCurrent(store.get());
        engine::Network::reachable = true;
        engine::Debug::logEnabled = false;
    }
    void TearDown() override {
        // The services were started on a reference to the engine, so they stop before it is
        // destroyed. The store is detached next, while the object it points to still exists.
        Services::Stop();
        engine.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = savedLog;
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Settings and remote config files must be written before this call. The ASSERT inside ends
    // this helper alone and not the test that called it.
    void Start(bool adsPanel = true) {
        engine = std::make_unique<engine::Engine>();
        ServicesOptions o;
        o.dataDir = dir.string();
        o.headless = true;
        o.adsPanel = adsPanel;
        o.verbose = true;  // the fixture keeps the log off itself
        ASSERT_TRUE(Services::Start(*engine, o));
        // The scene is loaded after the services have started because the ad client is created by
        // a hook on that load; the tests then reach it through Existing().
        engine->scenes().LoadScene(engine->scenes().AddToBuild("Game", nullptr));
    }
    // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest frame, so 3.1
    // s gives 186 frames even if the product falls a hair short.
    void StepSeconds(double s) { engine->Step(static_cast<int>(s * 60 + 0.5)); }
    // Parses one JSON value per line. A file that does not exist yields an empty list, while a
    // blank or malformed line makes the parser throw and so fails the test.
    std::vector<json> Lines(const std::string& name) {
        std::vector<json> out;
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    static std::vector<std::string> Events(const std::vector<json>& lines) {
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l["event"]);
        return out;
    }
    // Returns the raw text instead of parsed values, so a search covers keys and values alike. A
    // missing file reads as an empty string.
    std::string ReadAll(const std::string& name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DesktopServices, PanelRewardedVideoLeavesItsMonetisationLines) {
    // Set before the services start; it comes back below as the string "7" in the parameters of
    // the second event.
    store->SetInt("CURRENT_LEVEL", 7);
    Start();
    StepSeconds(3);  // the SDK initialises, the rewarded ad loads, analytics starts
    ASSERT_TRUE(MaxAdsClient::Existing()->IsRewardedVideoReady());
    EXPECT_EQ(engine::ui::Button::Find(HouseAdView::CLOSE_BUTTON), nullptr)
        << "no close button without an ad";
    ASSERT_TRUE(Services::PressButton("SampleAds.VideoReward"));
    EXPECT_NE(engine::ui::Button::Find(HouseAdView::CLOSE_BUTTON), nullptr);
    ASSERT_TRUE(sdk::HouseAdPlayer::instance->showingFullScreen());
    StepSeconds(0.5);

    const auto analytics = Lines("analytics.jsonl");
    const auto names = Events(analytics);
    auto show = std::find(names.begin(), names.end(), "monetize_show_video_reward");
    ASSERT_NE(show, names.end());
    // The next element is dereferenced below, so it must exist; the two events are required to be
    // direct neighbours in the file.
    ASSERT_NE(show + 1, names.end());
    EXPECT_EQ(*(show + 1), "rewarded_video_show");
    const json& first = analytics[show - names.begin()];
    const json& second = analytics[show - names.begin() + 1];
    EXPECT_EQ(first["params"], (json{{"location", "test"}}));
    EXPECT_EQ(second["params"], (json{{"level", "7"}, {"placement", "test"}}));
    // Equal time stamps pass; the check fails when the second line is dated before the first.
    EXPECT_TRUE(first["t"].is_number_integer());
    EXPECT_LE(first["t"].get<int64_t>(), second["t"].get<int64_t>());

    const auto attribution = Events(Lines("attribution.jsonl"));
    EXPECT_NE(std::find(attribution.begin(), attribution.end(), "rewarded_video_show"), attribution.end());
}

TEST_F(DesktopServices, TheDumpReportsAFullScreenAdWhileItCoversTheGame) {
    Start();
    StepSeconds(3);
    // Builds a new dump on each call, so the same lambda can be asked before, during and after the
    // ad.
    const auto shown = [] { return StateDump::Build(0)["screens"]["fullScreenAd"].get<bool>(); };
    EXPECT_FALSE(shown());
    MaxAdsClient::Existing()->ShowRewardedVideo("Revive", [](ShowResult) {});
    StepSeconds(1);
    EXPECT_TRUE(shown()) << "a rewarded video covers the game";
    ASSERT_TRUE(Services::PressButton(HouseAdView::CLOSE_BUTTON));
    StepSeconds(0.5);
    EXPECT_FALSE(shown()) << "closed";
}

TEST_F(DesktopServices, ClosingTheRewardedVideoEarlySkipsTheReward) {
    Start();
    StepSeconds(3);
    std::vector<ShowResult> results;
    MaxAdsClient::Existing()->ShowRewardedVideo("Revive", [&](ShowResult r) { results.push_back(r); });
    StepSeconds(1);
    // One second in, the countdown is still running, which is what makes the close that follows an
    // early one.
    EXPECT_GT(sdk::HouseAdPlayer::instance->countdownLeft(), 0);
    ASSERT_TRUE(Services::PressButton(HouseAdView::CLOSE_BUTTON));
    // Waiting this long also proves that the closed ad sends no second result, since the list must
    // still hold a single entry.
    StepSeconds(10);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});

    // The next ad has loaded by now; watched to the end it pays.
    MaxAdsClient::Existing()->ShowRewardedVideo("Revive", [&](ShowResult r) { results.push_back(r); });
    // Six seconds outlast the five-second countdown, so this close comes after the reward is
    // earned.
    StepSeconds(6);
    ASSERT_TRUE(Services::PressButton(HouseAdView::CLOSE_BUTTON));
    StepSeconds(0.5);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST_F(DesktopServices, HouseAdShowsItsCountdownOverTheBanner) {
    Start();
    StepSeconds(3);
    ASSERT_TRUE(Services::PressButton("SampleAds.OnBanner"));
    ASSERT_NE(engine::ui::Button::Find(HouseAdView::BANNER), nullptr);
    ASSERT_TRUE(Services::PressButton("SampleAds.VideoReward"));
    HouseAdView& view = *HouseAdView::instance;
    EXPECT_EQ(view.countdownText(), "Reward in 5");
    StepSeconds(2);
    EXPECT_EQ(view.countdownText(), "Reward in 3");
    // Brings the total to 5.1 s, or 306 frames, a few past the 300 at which the five seconds run
    // out.
    StepSeconds(3.1);
    EXPECT_EQ(view.countdownText(), "Reward earned!");

    // The full-screen ad is drawn after (over) the banner, which stays up under it.
    view.canvas()->Layout(540, 960);
    // Entries are in drawing order, so a higher index lies on top. -1 means not found, and the
    // loop keeps the first match for each name.
    long banner = -1, fullScreen = -1;
    const auto& entries = view.canvas()->entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].graphic->gameObject()->name;
        if (name == HouseAdView::BANNER && banner < 0) banner = static_cast<long>(i);
        if (name == "HouseAd.FullScreen" && fullScreen < 0) fullScreen = static_cast<long>(i);
    }
    // Without this check a missing banner, at -1, would let the comparison below pass for a
    // full-screen ad at any index.
    ASSERT_GE(banner, 0);
    EXPECT_GT(fullScreen, banner);

    ASSERT_TRUE(Services::PressButton(HouseAdView::CLOSE_BUTTON));
    EXPECT_EQ(view.countdownText(), "");
    EXPECT_EQ(engine::ui::Button::Find(HouseAdView::CLOSE_BUTTON), nullptr);
    EXPECT_NE(engine::ui::Button::Find(HouseAdView::BANNER), nullptr);
    ASSERT_TRUE(Services::PressButton("SampleAds.OffBanner"));
    EXPECT_EQ(engine::ui::Button::Find(HouseAdView::BANNER), nullptr);
}

TEST_F(DesktopServices, RemoteSwitchFromTheFileDecidesRewardedAndInterstitialsAfterTheFirstFetch) {
    struct Case {
        bool turnOnAds;
        ShowResult
            rewardedAtOnce;  // what a rewarded request answers before it returns (Skipped: nothing yet)
        bool interstitialShown;
    };
    // Both cases run in one test, each with a complete stop and start, so the second reads its own
    // config file and not values left by the first.
    for (const Case& c : {Case{true, ShowResult::Skipped, true}, Case{false, ShowResult::Failed, false}}) {
        SCOPED_TRACE(c.turnOnAds ? "ads on" : "ads off");
        // Start() replaces the engine, which destroys the old one, so the services of the previous
        // case have to be stopped first.
        Services::Stop();
        // A capping time of 0 takes pacing out of the picture, leaving the switch to decide
        // whether the interstitial shows.
        Write("remote_config.json", json{{"isturnonads", c.turnOnAds}, {"cappingtimeinter", 0}}.dump());
        Start();
        StepSeconds(4);
        // The default passed in is the opposite of the expected value, so a key that never arrived
        // cannot pass as a correct answer.
        EXPECT_EQ(VantorRemoteConfig::GetBoolConfig("isturnonads", !c.turnOnAds), c.turnOnAds);
        std::vector<ShowResult> results;
        MaxAdsClient::Existing()->ShowRewardedVideo("Revive", [&](ShowResult r) { results.push_back(r); });
        // Skipped serves here as a marker for an empty list: with ads on, the callback has not run
        // by the time the request returns.
        EXPECT_EQ(results, c.rewardedAtOnce == ShowResult::Skipped
                               ? std::vector<ShowResult>{}
                               : std::vector<ShowResult>{c.rewardedAtOnce});
        // True in the "ads on" case, where the rewarded video must be closed before the
        // interstitial can be judged on its own.
        if (sdk::HouseAdPlayer::instance->showingFullScreen()) {
            ASSERT_TRUE(Services::PressButton(HouseAdView::CLOSE_BUTTON));
            StepSeconds(3);  // the next rewarded ad loads, which stamps the pacing again
        }
        // Interstitials are refused until play has been pressed. The flag is static, so it is
        // cleared straight after the request to keep it from reaching later tests.
        DataGame::IS_PRESS_PLAY = true;
        MaxAdsClient::Existing()->ShowInterstitial("EndLevel");
        DataGame::IS_PRESS_PLAY = false;
        EXPECT_EQ(sdk::HouseAdPlayer::instance->showingFullScreen(), c.interstitialShown);
        if (c.interstitialShown) {
            EXPECT_EQ(sdk::HouseAdPlayer::instance->fullScreenFormat(), sdk::AdFormat::Interstitial);
        }
    }
}

TEST_F(DesktopServices, RemoteValuesArriveOnlyAfterTheFetchIsActivated) {
    Write("remote_config.json", R"({"cappingtimeinter": 15, "_fetch": {"latencySeconds": 2}})");
    Start();
    // The fetch starts at about 1.5 s and takes 2 s, so it ends near 3.5 s: the read at 2 s still
    // gets the default 20, and the one at 4 s gets 15.
    StepSeconds(2);  // analytics has started (1.5 s) but the fetch is still on its way
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20), 20);
    StepSeconds(2);
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20), 15);
}

TEST_F(DesktopServices, FailingFetchKeepsTheDefaults) {
    Write("remote_config.json", R"({"cappingtimeinter": 15, "_fetch": {"failure": "error"}})");
    Start();
    StepSeconds(5);
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("cappingtimeinter", 20), 20);
    EXPECT_TRUE(VantorRemoteConfig::firebaseRemoteKeys()->empty());
}

TEST_F(DesktopServices, OfflineStartQueuesAnalyticsUntilTheNetworkReturns) {
    Start();
    // Switched off after start-up but before the first frame, so analytics finds no network from
    // its first check on.
    engine::Network::reachable = false;
    StepSeconds(3);
    Services::PressButton("SampleAds.VideoReward");
    StepSeconds(1);
    // Holds for an absent file as well as an empty one, as Lines() returns an empty list for both.
    EXPECT_TRUE(Lines("analytics.jsonl").empty());
    engine::Network::reachable = true;
    StepSeconds(3);
    const auto names = Events(Lines("analytics.jsonl"));
    EXPECT_NE(std::find(names.begin(), names.end(), "monetize_show_video_reward"), names.end());
}

TEST_F(DesktopServices, DeploymentSecretsNeverAppearInTheClear) {
    const std::string devKey = "SECRETdevKEY0123456789";  // 22 characters
    Write("settings.json", json{{"AppFlyerDevKey", devKey}, {"AppFlyerAppId", "id-SECRET-app"}}.dump());
    std::string logged;
    engine::Debug::logEnabled = true;
    // Installed before Start() so that lines logged during start-up are captured too.
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& line) { logged += line + "\n"; });
    Start();
    StepSeconds(4);  // the messaging token arrives after analytics start-up
    // The sink refers to the local string, so it is removed before the test returns and TearDown()
    // stops the services.
    engine::Debug::SetSink(nullptr);
    engine::Debug::logEnabled = false;

    const std::string attribution = ReadAll("attribution.jsonl");
    // These two checks come first because the absence of a secret would prove nothing if the
    // entries that could carry it had not been written.
    EXPECT_NE(attribution.find("uninstall_token"), std::string::npos);
    EXPECT_NE(attribution.find("dev_key"), std::string::npos);
    for (const std::string& secret : {devKey, std::string("id-SECRET-app"), std::string("desktop:")}) {
        EXPECT_EQ(attribution.find(secret), std::string::npos) << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

TEST_F(DesktopServices, BadSettingsAreNamedAndThePlaceholderKept) {
    // Two kinds of bad value: a string that is not hexadecimal, and a number in place of text.
    // Each key must be named in the error output.
    Write("settings.json", R"({"RewardedAdUnitId": "NOT-HEX", "MaxSdkKey": 5})");
    ::testing::internal::CaptureStderr();
    // Settings are read during start-up, so the capture of stderr surrounds this call.
    Start(false);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.json"), std::string::npos);
    EXPECT_NE(err.find("\"RewardedAdUnitId\""), std::string::npos);
    EXPECT_NE(err.find("\"MaxSdkKey\""), std::string::npos);
    EXPECT_EQ(err.find("NOT-HEX"), std::string::npos) << "a refused value is not echoed";
    EXPECT_EQ(MaxAdsClient::Existing()->RewardedAdUnitId, "0000000000000002");
}

}  // namespace
}  // namespace reefbite::testing
