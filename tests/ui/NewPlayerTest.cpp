// A new player's first levels on each phone shape, by taps on what the screens show: from a fresh save
// the home's PLAY, level 0 by following the tutorial hand, levels 1 to 6 played by a casual player
// (the bot), each win's "Next", every ad that opens closed by its "X", then the home from level 7
// and the survival guide's two spotlights. Every tap lands where a finger would: the middle of a
// button as the layout placed it, the opening of a spotlight, the tip of the tutorial hand; none is a
// call into the game. A spotlight or hand beside its control, a tap there that does something else,
// or a level that is never reached fails the run.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GuideChecks.h"
#include "app/GameHarness.h"
#include "app/Services.h"
#include "bot/AutoPlayer.h"
#include "data/DataGame.h"
#include "engine/input/Input.h"
#include "engine/input/TapArea.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "sdk/desktop/HouseAdPlayer.h"
#include "services/ads/FullScreenAds.h"
#include "services/ads/HouseAdView.h"
#include "ui/CanvasManager.h"
#include "ui/TutorSurvivalMode.h"
#include "ui/Tutorial.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;
namespace ui = engine::ui;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
/// The last level of the normal mode the run wins; the survival guide comes on the home after it.
constexpr int kLastLevel = 6;
/// Tries a level may take (the casual player is eaten now and then in the lanes).
constexpr int kTries = 5;

class NewPlayerOnPhone : public ::testing::TestWithParam<Phone> {
protected:
    void SetUp() override {
        engine::Screen::Current().width = GetParam().width;
        engine::Screen::Current().height = GetParam().height;
        dir = fs::temp_directory_path() /
              ("reefbite-newplayer-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::KeyValueStore::SetCurrent(store.get());
        engine::Network::reachable = true;
        engine::Debug::logEnabled = false;
    }
    void TearDown() override {
        bot.reset();
        Services::Stop();
        engine.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = true;
        engine::Screen::Current() = engine::Screen{};
        fs::remove_all(dir);
    }

    /// A fresh install started on the home, the services (ads among them) as a player's copy has them.
    void Start() {
        engine = std::make_unique<engine::Engine>();
        ServicesOptions s;
        s.dataDir = dir.string();
        s.headless = true;
        ASSERT_TRUE(Services::Start(*engine, s));
        CommandLine o = Options("", std::nullopt);
        o.safeTop = GetParam().safe.top;
        o.safeBottom = GetParam().safe.bottom;
        ASSERT_TRUE(session.Build(*engine, o)) << session.error();
    }

    void Step() {
        session.BeforeFrame(frame);
        engine->Frame(kFrame);
        ++frame;
        if (releasePending) {
            engine::Input::FeedRelease();
            releasePending = false;
        }
    }
    /// A finger down at `screen` (pixels, origin bottom left), lifted a frame later.
    void Tap(Vec2 screen) {
        engine::Input::FeedPress(screen);
        releasePending = true;
    }
    /// Steps until `done` holds, within `seconds` of frames; meanwhile every full-screen ad is closed
    /// by its "X" once it can be, and the bot, if one plays, plays.
    bool Await(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            if (!CloseAd() && !CloseStraySettings() && bot && !releasePending) bot->BeforeFrame(frame);
            Step();
        }
        return done();
    }
    /// A full-screen ad is up: looked at for half a second, then its close button is tapped where
    /// it is drawn, which closes it. True while an ad covers the game.
    bool CloseAd() {
        const sdk::HouseAdPlayer* player = sdk::HouseAdPlayer::instance;
        if (!FullScreenAds::Showing() || !player || !player->showingFullScreen()) {
            if (adSince >= 0 && adTapped) ++adsClosed;
            adSince = -1;
            adTapped = false;
            return FullScreenAds::Showing();
        }
        if (adSince < 0) adSince = frame;
        if (frame - adSince < 30 || player->countdownLeft() > 0 || releasePending) return true;
        EXPECT_FALSE(adTapped) << "the tap on the ad's close button closed it";
        const Vec2 at = OnScreen(HouseAdView::CLOSE_BUTTON);
        EXPECT_GE(at.x, 0) << "the ad's close button is on screen";
        if (at.x >= 0) Tap(at);
        adTapped = true;
        adSince = frame;
        return true;
    }
    /// A casual finger aimed at a fish near the settings button now and then lands on the button:
    /// the player closes the dialog again with its own button. True while it is open.
    bool CloseStraySettings() {
        if (!bot || !Hud().dialogSetting()) return false;
        if (releasePending) return true;
        const Vec2 at = OnScreen("btnReturn");
        if (at.x >= 0) Tap(at);
        return true;
    }
    /// The middle of the button `name` when it is shown, takes taps and is what a finger there
    /// touches; (-1, -1) otherwise.
    static Vec2 OnScreen(const std::string& name) {
        ui::Button* b = ui::Button::Find(name);
        const auto* rt = b ? b->GetComponent<ui::RectTransform>() : nullptr;
        if (!rt || !b->IsInteractable()) return {-1, -1};
        const Vec2 at = rt->screenRect().center;
        const auto hits = ui::EventSystem::RaycastAll(at);
        if (hits.empty() || hits.front().gameObject->GetComponentInParent<ui::Button>() != b) return {-1, -1};
        return at;
    }
    /// Waits for the button `name` to be shown, then taps its middle.
    bool TapWhenShown(const std::string& name, double seconds) {
        if (!Await([&] { return OnScreen(name).x >= 0; }, seconds)) return false;
        Tap(OnScreen(name));
        Step();
        Step();
        return true;
    }

    static GameManager* Game() { return GameManager::instance; }
    static CanvasManager& Hud() { return *CanvasManager::instance; }
    static bool Playing(int level) {
        const GameManager* gm = Game();
        return gm && gm->levelNum == level && gm->isPlay() && gm->player && !Hud().mainHome() &&
               !Hud().fishMasked() && !FullScreenAds::Showing();
    }
    static bool HandShows() {
        const Tutorial* t = Hud().tutorial();
        return t && t->IsShown() && t->hand->activeInHierarchy() && t->pos;
    }
    static int ActiveFish() {
        int n = 0;
        for (const Enemy* e : Game()->enemyList)
            if (e && e->gameObject()->activeInHierarchy()) ++n;
        return n;
    }

    /// The in-play hand: while it shows, wait until it stands still on its fish and the player's fish
    /// rests, check that its fingertip is on the drawn fish it names, tap there, and see that fish
    /// (and no other) eaten. Returns the number of fish eaten that way.
    int FollowTheHand() {
        Tutorial& tutor = *Hud().tutorial();
        int eaten = 0;
        while (HandShows() && !::testing::Test::HasFailure()) {
            engine::GameObject* named = tutor.pos.get();
            Vec2 last = Fingertip(*tutor.hand);
            int still = 0;
            EXPECT_TRUE(Await(
                [&] {
                    const Vec2 tip = Fingertip(*tutor.hand);
                    still = (tip - last).Length() < 0.5f ? still + 1 : 0;
                    last = tip;
                    return still >= 10 && Game()->isPlay() && !Game()->player->isMove;
                },
                10))
                << "the hand and the fish come to rest";
            const Vec2 tip = Fingertip(*tutor.hand);
            const engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({tip.x, tip.y, 0});
            const auto* area = named->GetComponent<engine::TapArea>();
            EXPECT_TRUE(area && area->DistanceTo(world.xy()) < 1e-3f)
                << "the fingertip at " << tip.x << ", " << tip.y << " is off the drawn fish " << named->name
                << " it names (" << (area ? area->DistanceTo(world.xy()) : -1) << " away)";
            const int before = ActiveFish();
            Tap(tip);
            EXPECT_TRUE(Await([&] { return !named->activeInHierarchy() || Game()->isLose(); }, 6))
                << "a tap where the hand points eats " << named->name;
            EXPECT_FALSE(Game()->isLose());
            EXPECT_EQ(ActiveFish(), before - 1) << "only the fish the hand named is eaten";
            if (named->activeInHierarchy() || Game()->isLose()) break;
            ++eaten;
        }
        return eaten;
    }

    /// The survival guide's spotlight on `control`: once the hand shows, checked, and tapped in the
    /// middle of its opening.
    void FollowSpotlight(TutorSurvivalMode& guide, ui::Button* control, int step, const std::string& what) {
        ASSERT_TRUE(Await(
            [&] { return guide.IsShown() && guide.step == step && guide.hand->activeInHierarchy(); }, 5))
            << "the spotlight on " << what << " closes in and the hand shows";
        const Vec2 at = ExpectSpotlightOn(guide, control, what);
        Tap(at);
        Step();
        Step();
    }

    fs::path dir;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine;
    GameSession session;
    std::unique_ptr<bot::AutoPlayer> bot;
    long long frame = 0;
    bool releasePending = false;
    long long adSince = -1;
    bool adTapped = false;
    int adsClosed = 0;
};

TEST_P(NewPlayerOnPhone, PlaysLevelsZeroToSixAndTheSurvivalGuideByTapsOnWhatIsShown) {
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Await([] { return Hud().mainHome(); }, 5)) << "a fresh save opens on the home";
    ASSERT_TRUE(TapWhenShown("btnPlay", 10)) << "the home's PLAY";

    for (int level = 0; level <= kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(Await([&] { return Playing(level); }, 30)) << "level " << level << " is reached";
        // The opening camera move: the hand shows once the level's first fish are in view.
        Await([] { return HandShows(); }, 2);
        if (HandShows()) {
            EXPECT_GT(FollowTheHand(), 0);
            if (HasFailure()) return;
            ASSERT_TRUE(Await([] { return Hud().dialogWin(); }, 10))
                << "the fish the hand showed win the level";
        }
        // Played as a casual player plays; a loss is tried again from the lose screen.
        for (int tries = 1; !Hud().dialogWin(); ++tries) {
            bot = std::make_unique<bot::AutoPlayer>(bot::Skill::Casual, 7 + tries);
            ASSERT_TRUE(Await([] { return Hud().dialogWin() || Hud().dialogLose(); }, 90))
                << "level " << level << " ends; " << StateDump::Build(frame).dump();
            bot.reset();
            if (Hud().dialogWin()) break;
            ASSERT_LT(tries, kTries) << "level " << level << " is won in " << kTries << " tries";
            ASSERT_TRUE(TapWhenShown("btnReplayLose", 10)) << "the lose screen's Try again";
            ASSERT_TRUE(Await([&] { return Playing(level); }, 15)) << "level " << level << " is played again";
        }
        ASSERT_TRUE(TapWhenShown("btnNext", 10)) << "the win screen's Next";
        EXPECT_TRUE(Await([] { return !Hud().dialogWin(); }, 6)) << "Next closes the win screen";
    }

    // Back to the home from the next level: the survival guide.
    ASSERT_TRUE(Await([] { return Playing(kLastLevel + 1); }, 30))
        << "level " << kLastLevel + 1 << " is reached";
    ASSERT_TRUE(TapWhenShown("btnHome", 5));
    TutorSurvivalMode* guide = TutorSurvivalMode::instace;
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(Await([&] { return Hud().mainHome() && guide->IsShown(); }, 15))
        << "the home opens with the survival guide";
    const int saved = store->GetInt("LEVEL", -1);
    DataGame::IS_PRESS_PLAY = false;

    FollowSpotlight(*guide, guide->buttonMode, 0, "the mode button");
    if (HasFatalFailure()) return;
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Testing) << "the tap switched to survival";
    EXPECT_EQ(guide->step, 1);
    EXPECT_FALSE(DataGame::IS_PRESS_PLAY) << "and nothing else happened";
    EXPECT_FALSE(Hud().dialogShop());
    EXPECT_EQ(store->GetInt("LEVEL", -1), saved);

    FollowSpotlight(*guide, guide->buttonPlay, 1, "the play button");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(DataGame::IS_PRESS_PLAY) << "the tap pressed play";
    EXPECT_FALSE(guide->IsShown());
    EXPECT_TRUE(Await(
        [] { return DataGame::GetGameMode() == GameMode::Testing && Game()->isPlay() && !Hud().mainHome(); },
        15))
        << "a survival level is played";
    EXPECT_GT(adsClosed, 0) << "the ads between levels were met and closed";
    RecordProperty("adsClosed", adsClosed);
    RecordProperty("gameSeconds", std::to_string(static_cast<double>(frame) * kFrame));
}

INSTANTIATE_TEST_SUITE_P(Phones, NewPlayerOnPhone, ::testing::ValuesIn(PHONES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
