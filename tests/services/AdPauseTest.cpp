// Full-screen ads over the game, with the desktop stand-ins of the ad SDKs as a player meets them: in
// every place an ad opens, play stands still under it (points, position, game time, the play timer,
// the spawned fish) and goes on from there once it is closed; a finger held through the ad steers
// nothing afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "../app/GameHarness.h"
#include "../app/RecordedSamples.h"
#include "app/Services.h"
#include "audio/GameClips.h"
#include "audio/MusicsManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "game/play/TimeCountManager.h"
#include "game/player/PlayerController.h"
#include "services/ads/FullScreenAds.h"
#include "services/ads/MaxAdsClient.h"
#include "ui/CanvasManager.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AdPauseRun : public ::testing::Test {
public:
    fs::path dir;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine;
    GameSession session;
    long long frame = 0;

    void SetUp() override {
        static int n = 0;
        dir = fs::temp_directory_path() /
              ("reefbite-adpause-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Interstitials may follow each other at once once the first fetch is in (a few seconds).
        std::ofstream(dir / "remote_config.json") << R"({"cappingtimeinter": 0})";
        engine::KeyValueStore::SetCurrent(store.get());
        engine::Network::reachable = true;
        engine::Debug::logEnabled = false;
    }
    void TearDown() override {
        Services::Stop();
        engine.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = true;
        fs::remove_all(dir);
    }
    void Start(const CommandLine& options) {
        engine = std::make_unique<engine::Engine>();
        ServicesOptions s;
        s.dataDir = dir.string();
        s.headless = true;
        ASSERT_TRUE(Services::Start(*engine, s));
        ASSERT_TRUE(session.Build(*engine, options)) << session.error();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            session.BeforeFrame(frame);
            engine->Frame(1.0f / 60.0f);
            ++frame;
        }
    }
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Step();
        return done();
    }
    /// Presses the button once it can be pressed, within `seconds`; whether it was.
    bool PressWhenShown(const std::string& name, double seconds) {
        bool pressed = false;
        return StepUntil([&] { return pressed || (pressed = Services::PressButton(name)); }, seconds);
    }
    void Script(const std::string& text) {
        std::string err;
        ASSERT_TRUE(session.script().Parse(text, "script", err)) << err;
    }
    json Dump() const { return StateDump::Build(frame); }
    static CanvasManager& ui() { return *CanvasManager::instance; }
};

/// What a player can see stand still: the dump's clock, the fish and its points, the play timer and
/// every other fish.
struct Still {
    json dump;
    int timer = 0;
    explicit Still(json d) : dump(std::move(d)), timer(TimeCountManager::GetTime()) {}
};

void ExpectTheSame(const Still& a, const Still& b) {
    EXPECT_TRUE(a.dump["screens"]["fullScreenAd"]);
    EXPECT_TRUE(b.dump["screens"]["fullScreenAd"]);
    EXPECT_EQ(a.dump["timeScale"], 0.0);
    EXPECT_EQ(a.dump["gameTime"], b.dump["gameTime"]);
    EXPECT_EQ(a.dump["player"], b.dump["player"]);
    EXPECT_EQ(a.dump["enemies"], b.dump["enemies"]);
    EXPECT_EQ(a.timer, b.timer) << "the play timer";
}

struct AdCase {
    const char* name;
    std::function<CommandLine()> options;
    /// Plays up to the moment the ad is asked for.
    std::function<void(AdPauseRun&)> open;
    /// A button the player presses after closing the ad to get back to play (empty: none).
    const char* resume;
};

class AdOverPlay : public AdPauseRun, public ::testing::WithParamInterface<AdCase> {
public:
    void Open() { GetParam().open(*this); }
};

TEST_P(AdOverPlay, PlayStandsStillUnderTheAdAndGoesOnAfterIt) {
    const AdCase& c = GetParam();
    Start(c.options());
    if (HasFatalFailure()) return;
    Open();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([] { return FullScreenAds::Showing(); }, 3)) << "no ad opened";
    StepSeconds(0.3);
    const Still first(Dump());
    StepSeconds(1.5);
    const Still later(Dump());
    ExpectTheSame(first, later);
    EXPECT_TRUE(engine::Mixer::Get().IsHeld()) << "the game's sound waits under the ad";
    ASSERT_TRUE(Services::PressButton("HouseAd.Close"));
    Step(2);
    EXPECT_FALSE(FullScreenAds::Showing());
    EXPECT_FALSE(engine::Mixer::Get().IsHeld());
    if (c.resume[0]) {
        EXPECT_TRUE(Services::PressButton(c.resume)) << c.resume;
    }
    StepSeconds(1.5);
    const json after = Dump();
    EXPECT_FALSE(after["screens"]["fullScreenAd"]);
    EXPECT_GT(after["timeScale"], 0.0);
    EXPECT_NEAR(after["gameTime"].get<double>() - later.dump["gameTime"].get<double>(), 1.5, 0.1)
        << "the game goes on from where the ad stopped it";
}

CommandLine Level(const std::string& fixture, int level) {
    return Options(fixture, level);
}

void PressAfterPlayStarts(AdPauseRun& run, const char* button) {
    // The first fetch of the remote values and the first ads are in after a few seconds.
    run.StepSeconds(4);
    ASSERT_TRUE(GameManager::instance->isPlay());
    ASSERT_TRUE(Services::PressButton(button)) << button;
}

const AdCase AD_CASES[] = {
    {"SurvivalPlay",
     [] {
         CommandLine o = Options("", 0);
         o.mode = "survival";
         o.autoplay = true;
         o.skill = "novice";  // it takes 2 s to find an ad's close button
         return o;
     },
     // The survival interstitial comes before a bite once 30 s have passed since the last ad loaded.
     [](AdPauseRun& run) {
         ASSERT_TRUE(run.StepUntil([] { return FullScreenAds::Showing(); }, 60))
             << "no survival interstitial";
     },
     ""},
    {"Settings", [] { return Level("play_move_classic1.json", 3); },
     [](AdPauseRun& run) { PressAfterPlayStarts(run, "btnSetting"); }, "btnReturn"},
    {"Home", [] { return Level("play_move_classic1.json", 3); },
     [](AdPauseRun& run) { PressAfterPlayStarts(run, "btnHome"); }, ""},
    {"Replay", [] { return Level("play_move_classic1.json", 3); },
     [](AdPauseRun& run) { PressAfterPlayStarts(run, "btnReplay"); }, ""},
    {"Shop", [] { return Level("play_move_classic1.json", 3); },
     [](AdPauseRun& run) {
         // Home from play (with its own ad, closed), then the shop from the home.
         PressAfterPlayStarts(run, "btnHome");
         ASSERT_TRUE(run.StepUntil([] { return FullScreenAds::Showing(); }, 3));
         ASSERT_TRUE(Services::PressButton("HouseAd.Close"));
         run.StepSeconds(3);
         ASSERT_TRUE(AdPauseRun::ui().mainHome());
         ASSERT_FALSE(FullScreenAds::Showing());
         ASSERT_TRUE(Services::PressButton("btnShop"));
     },
     ""},
    {"Win", [] { return Level("play_stay_two.json", 2); },
     [](AdPauseRun& run) {
         run.Script(R"({ "events": [ { "t": 4.0, "tapObject": "f1" }, { "t": 7.0, "tapObject": "f2" } ] })");
         ASSERT_TRUE(run.StepUntil([] { return AdPauseRun::ui().dialogWin(); }, 14));
         // The bonus video of the win screen, once its button shows.
         ASSERT_TRUE(run.PressWhenShown("btnNextAds", 8));
     },
     ""},
    {"Lose", [] { return Level("hud_lose.json", 2); },
     [](AdPauseRun& run) {
         run.Script(R"({ "events": [ { "t": 4.0, "tapObject": "big" } ] })");
         ASSERT_TRUE(run.StepUntil([] { return AdPauseRun::ui().dialogLose(); }, 14));
         // Skip the level with a video, once the button shows.
         ASSERT_TRUE(run.PressWhenShown("btnSkipLose", 3));
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Places, AdOverPlay, ::testing::ValuesIn(AD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPauseRun, AFingerHeldThroughTheAdSteersNothingAfterIt) {
    CommandLine o = Options("", 0);
    o.mode = "survival";
    Start(o);
    if (HasFatalFailure()) return;
    StepSeconds(4);
    ASSERT_TRUE(GameManager::instance->isPlay());
    PlayerController& fish = *GameManager::instance->player;
    // The stick: a finger down low on the screen, then held to the right of where it went down.
    engine::Input::FeedPress({200, 300});
    Step(2);
    engine::Input::FeedMove({320, 300});
    StepSeconds(0.5);
    const float before = fish.transform().position().x;
    StepSeconds(0.5);
    ASSERT_GT(fish.transform().position().x, before + 0.3f) << "the held stick steers before the ad";

    MaxAdsClient::Instance()->ShowInterstitial("test");
    ASSERT_TRUE(StepUntil([] { return FullScreenAds::Showing(); }, 1));
    StepSeconds(1);
    ASSERT_TRUE(Services::PressButton("HouseAd.Close"));
    Step(2);
    ASSERT_FALSE(FullScreenAds::Showing());
    const engine::Vec3 closed = fish.transform().position();
    engine::Input::FeedMove({330, 300});  // still the same finger, still held
    StepSeconds(1);
    EXPECT_NEAR(fish.transform().position().x, closed.x, 1e-4f) << "the finger from before the ad steers";
    EXPECT_NEAR(fish.transform().position().y, closed.y, 1e-4f);

    // Lifted and put down again, it is a new touch and steers (to the left, away from the screen's
    // edge that the fish has reached).
    engine::Input::FeedRelease();
    Step(2);
    engine::Input::FeedPress({300, 300});
    Step(2);
    engine::Input::FeedMove({180, 300});
    StepSeconds(1);
    EXPECT_LT(fish.transform().position().x, closed.x - 0.3f);
}

// What a player hears: the tune of survival play, silence while the ad has the screen (its own sound
// is the ad's), and the tune again from where it stopped once the ad is closed.
TEST_F(AdPauseRun, TheGameIsSilentUnderTheAdAndHeardAgainAfterIt) {
    const std::string wav = (dir / "heard.wav").string();
    std::string error;
    engine::Mixer::Get().Open(true);
    ASSERT_TRUE(engine::Mixer::Get().StartRecording(wav, error)) << error;
    CommandLine o = Options("", 0);
    o.mode = "survival";
    Start(o);
    if (HasFatalFailure()) return;
    engine->AddFrameEndHook([] { engine::Mixer::Get().Update(1.0f / 60.0f); });
    const engine::AudioClip* tune = MusicsManager::Clips().Get(GameClips::MUSIC);
    if (!tune || !tune->audible())
        GTEST_SKIP() << "an earlier test of this process declared the clips silent (ctest runs each alone)";
    StepSeconds(4);
    ASSERT_TRUE(GameManager::instance->isPlay());
    const double playing = static_cast<double>(frame) / 60;
    MaxAdsClient::Instance()->ShowInterstitial("test");
    ASSERT_TRUE(StepUntil([] { return FullScreenAds::Showing(); }, 1));
    const double adUp = static_cast<double>(frame) / 60;
    StepSeconds(2);
    const double adDown = static_cast<double>(frame) / 60;
    ASSERT_TRUE(Services::PressButton("HouseAd.Close"));
    StepSeconds(2);
    const double after = static_cast<double>(frame) / 60;
    engine::Mixer::Get().StopAll();
    ASSERT_TRUE(engine::Mixer::Get().StopRecording(error)) << error;
    engine::Mixer::Get().Close();

    const std::vector<int16_t> s = ReadSamples(wav);
    EXPECT_GT(MeanLevel(s, playing - 1, playing), 100) << "the tune plays before the ad";
    EXPECT_EQ(MeanLevel(s, adUp + 1.0 / 60, adDown), 0) << "nothing of the game is heard under the ad";
    EXPECT_GT(MeanLevel(s, adDown + 0.1, after), 100) << "the tune goes on after it";
}

}  // namespace
}  // namespace reefbite::testing
