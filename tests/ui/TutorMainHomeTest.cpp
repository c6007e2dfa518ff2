// The main home's one-time guide after the first fish bought.
#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/DataGame.h"
#include "engine/ui/Button.h"
#include "services/ads/Ads.h"
#include "ui/TutorMainHome.h"
#include "ui/TutorSurvivalMode.h"

namespace reefbite::testing {
namespace {

// Runs the whole game headlessly through HudGame and checks two guides on the main home: one that
// starts when a first fish is bought, and one that starts when the home opens after a normal-mode
// level. HomeGuideGame and its Buy walk the shop for the first pair of tests, while the survival
// tests play a level and press their way home. GuideOnPhone repeats both guides on various phone
// shapes, tapping the screen point under the hand instead of pressing a button by name. Results
// are read from the store, the state dump, the guides' static `instace` pointers and the static
// DataGame::IS_PRESS_PLAY.
class HomeGuideGame : public HudGame {
public:
    explicit HomeGuideGame(int pearls) : HudGame(Options("play_stay_two.json", std::nullopt)) {
        Ads::Use(&ads);
        // The pearls go into the store of a game that already exists, so 0.2 seconds of frames run
        // before a test touches the shop.
        store->SetInt(DataGame::PEARL, pearls);
        StepSeconds(0.2);
    }
    // A derived destructor runs before the base class's members are destroyed, so Ads gets its
    // null while `ads` still exists.
    ~HomeGuideGame() { Ads::Use(nullptr); }
    /// Opens the shop and, with `fishPage`, its fish page; presses `buy` a moment later.
    void Buy(const std::string& buy, bool fishPage) {
        // ASSERT_TRUE returns from Buy alone: a failed step marks the test as failed, but the
        // calling test still goes on to its own checks.
        engine::ui::Button* shop = engine::ui::Button::Find("btnShop");
        ASSERT_TRUE(shop && shop->Click());
        StepSeconds(0.1);
        if (fishPage) {
            ASSERT_TRUE(Press("btnFishPage"));
        }
        StepSeconds(0.1);
        ASSERT_TRUE(Press(buy)) << buy;
        StepSeconds(0.1);
    }
    // A guide that does not exist counts as not shown, so a test that depends on the object
    // asserts `instace` first.
    bool GuideShown() { return TutorMainHome::instace && TutorMainHome::instace->IsShown(); }
    bool ShopShown() { return Dump()["screens"]["dialogShop"]; }
};

TEST(HomeGuide, FirstFishClosesTheShopAndSpotlightsPlayOnceASecondFishDoesNot) {
    HomeGuideGame game(5000);
    ASSERT_NE(TutorMainHome::instace, nullptr);
    game.Buy("btnBuyFish1", true);
    EXPECT_FALSE(game.ShopShown());
    EXPECT_TRUE(game.GuideShown());
    EXPECT_EQ(game.store->GetInt("TUTOR_MAINHOME", 0), 1) << "saved as it starts";
    EXPECT_TRUE(game.Dump()["screens"]["tutorMainHome"]);
    EXPECT_FALSE(TutorMainHome::instace->hand->activeSelf()) << "the spotlight closes in first";
    // Buy already stepped 0.1 seconds after the purchase, so the hand is checked at about 0.1
    // seconds, still hidden, and again at about 1.7 seconds, showing.
    game.StepSeconds(1.6);
    EXPECT_TRUE(TutorMainHome::instace->hand->activeSelf());

    // A tap in the spotlight ends the guide and presses play.
    ASSERT_TRUE(game.Press("tutorMainHome.btnMask"));
    EXPECT_FALSE(game.GuideShown());
    EXPECT_TRUE(DataGame::IS_PRESS_PLAY);
}

TEST(HomeGuide, ASecondFishOrAHatNeverStartsTheGuide) {
    struct Case {
        const char* what;
        int tutorMainHome;  // saved before
        const char* buy;
        bool fishPage;
    };
    // Each case blocks the guide for a different reason: the first buys a fish with the flag
    // already saved, the second has no flag saved but buys a hat.
    const Case cases[] = {{"second fish", 1, "btnBuyFish2", true},
                          {"first purchase a hat", 0, "btnBuyHat1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeGuideGame game(5000);
        game.store->SetInt("TUTOR_MAINHOME", c.tutorMainHome);
        // The game is already running here, so the flag is given to the live DataGame as well as
        // to the store, and the two agree whichever is read.
        if (DataGame::instance) DataGame::instance->SetTutorMainHome(c.tutorMainHome);
        game.Buy(c.buy, c.fishPage);
        EXPECT_TRUE(game.ShopShown()) << "the shop stays open";
        EXPECT_FALSE(game.GuideShown());
        // The flag must keep its starting value. For the hat that is 0, which leaves the guide
        // unspent for a later first fish.
        EXPECT_EQ(game.store->GetInt("TUTOR_MAINHOME", 0), c.tutorMainHome);
    }
}

}  // namespace
}  // namespace reefbite::testing

namespace reefbite::testing {
namespace {

// Back on the home from a level: the survival guide's two steps.
TEST(SurvivalGuide, HomeOpeningInNormalModeLeadsThroughTheModeButtonThenPlayOnce) {
    HudGame game(Options("play_stay_two.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    ASSERT_TRUE(game.Press("btnHome"));
    // The wave cover, then the home.
    ASSERT_TRUE(game.StepUntil([&] { return game.Dump()["screens"]["mainHome"].get<bool>(); }, 5));
    TutorSurvivalMode* guide = TutorSurvivalMode::instace;
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(game.Dump()["screens"]["mainHome"]);
    EXPECT_TRUE(guide->IsShown());
    EXPECT_EQ(game.store->GetInt("TUTOR_ENDLESS_MODE", 0), 1) << "saved as it starts";
    EXPECT_TRUE(guide->btnMask->interactable) << "the control takes its tap while the spotlight closes in";
    game.StepSeconds(1.6);
    ASSERT_TRUE(game.Press("tutorSurvivalMode.btnMask"));
    // GameMode::Testing is the value these tests expect once the mode button has switched to
    // survival, whatever its name suggests.
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Testing) << "the first tap is the mode button's";
    EXPECT_EQ(guide->step, 1);
    EXPECT_TRUE(guide->IsShown());
    // The spotlight moves on to the play button after the first tap, so it gets the same time to
    // close in again before the same mask is pressed.
    game.StepSeconds(1.6);
    ASSERT_TRUE(game.Press("tutorSurvivalMode.btnMask"));
    EXPECT_FALSE(guide->IsShown());
    EXPECT_TRUE(DataGame::IS_PRESS_PLAY) << "the second tap is the play button's";
    EXPECT_FALSE(game.Dump()["screens"]["tutorSurvivalMode"]);
}

TEST(SurvivalGuide, SeenOnceOrInSurvivalModeTheHomeOpensWithoutIt) {
    struct Case {
        const char* what;
        int seen;
        const char* mode;
    };
    const Case cases[] = {{"already seen", 1, "normal"}, {"a survival level was played", 0, "survival"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandLine o = Options("play_stay_two.json");
        o.mode = c.mode;
        auto kv = engine::KeyValueStore::OpenInMemory();
        // The flag is put in the store before the game takes it over, so it is there from the
        // first frame. After the move, `kv` is empty and the store is reached through the game.
        kv->SetInt("TUTOR_ENDLESS_MODE", c.seen);
        HudGame game(o, std::move(kv));
        ASSERT_TRUE(game.built) << game.session.error();
        ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
        ASSERT_TRUE(game.Press("btnHome"));
        // An absence has no event to wait for, so the test steps a fixed time, long enough for the
        // home to open, and then looks.
        game.StepSeconds(3.5);
        EXPECT_TRUE(game.Dump()["screens"]["mainHome"]);
        EXPECT_FALSE(TutorSurvivalMode::instace->IsShown());
    }
}

}  // namespace
}  // namespace reefbite::testing

// Both guides' spotlights stand on their controls on every screen shape and safe area, and a tap
// where the hand points does what the guide says.
#include "GuideChecks.h"
#include "engine/render/Screen.h"

namespace reefbite::testing {
namespace {

namespace ui = engine::ui;

class GuideOnPhone : public ::testing::TestWithParam<Phone> {
protected:
    void SetUp() override {
        engine::Screen::Current().width = GetParam().width;
        engine::Screen::Current().height = GetParam().height;
    }
    // The screen is shared by all tests in the process, so its size and insets are put back for
    // whichever test runs next.
    void TearDown() override {
        engine::Screen::Current().width = 540;
        engine::Screen::Current().height = 960;
        engine::Screen::Current().safeInsets = {};
    }
    // The safe area reaches the game through its command line, while the size is set on the screen
    // in SetUp, before the test body builds the game.
    CommandLine On(CommandLine o) const {
        o.safeTop = GetParam().safe.top;
        o.safeBottom = GetParam().safe.bottom;
        return o;
    }
    /// Checks that the spotlight shows `control` and taps the screen where the hand points, as a
    /// player's finger would.
    static void TapWhereTheHandPoints(HudGame& game, TutorSpotlight& guide, ui::Button* control,
                                      const std::string& what) {
        const engine::Vec2 at = ExpectSpotlightOn(guide, control, what);
        // The event is stamped with the present game time, at 60 frames a second: at frame 300 it
        // is due at 5.0 seconds, so the next steps deliver it.
        const double t = static_cast<double>(game.frame) / 60.0;
        // The script counts y from the top and the spotlight's point counts it from the bottom,
        // hence the flip: on a 960-high screen a point at y 200 is tapped at 760.
        game.Script(R"({ "events": [ { "t": )" + std::to_string(t) + R"(, "tap": [)" + std::to_string(at.x) +
                    ", " + std::to_string(static_cast<float>(engine::Screen::Current().height) - at.y) +
                    R"(], "space": "screen" } ] })");
        game.Step(3);
    }
};

TEST_P(GuideOnPhone, TheSurvivalGuideLeadsThroughTheModeButtonThenPlayByTapsWhereTheHandPoints) {
    HudGame game(On(Options("play_stay_two.json")));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    ASSERT_TRUE(game.Press("btnHome"));
    ASSERT_TRUE(game.StepUntil([&] { return game.Dump()["screens"]["mainHome"].get<bool>(); }, 5));
    TutorSurvivalMode* guide = TutorSurvivalMode::instace;
    ASSERT_TRUE(guide && guide->IsShown());
    const int level = game.store->GetInt("LEVEL", 0);
    // The flag is static and may still be set from earlier play, so it is cleared to let the check
    // after the first tap speak for that tap.
    DataGame::IS_PRESS_PLAY = false;
    game.StepSeconds(1.6);

    TapWhereTheHandPoints(game, *guide, guide->buttonMode, "the mode button");
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Testing) << "the tap switched to survival";
    EXPECT_EQ(guide->step, 1);
    EXPECT_FALSE(DataGame::IS_PRESS_PLAY) << "and nothing else happened";
    EXPECT_FALSE(game.Dump()["screens"]["dialogShop"]);
    EXPECT_EQ(game.store->GetInt("LEVEL", 0), level);

    game.StepSeconds(1.6);
    TapWhereTheHandPoints(game, *guide, guide->buttonPlay, "the play button");
    EXPECT_TRUE(DataGame::IS_PRESS_PLAY) << "the tap pressed play";
    EXPECT_FALSE(guide->IsShown());
    EXPECT_TRUE(game.StepUntil([&] { return !game.Dump()["screens"]["mainHome"].get<bool>(); }, 5))
        << "the level is on its way";
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Testing);
}

TEST_P(GuideOnPhone, TheFirstFishGuideSpotlightsPlayAndATapThereStartsIt) {
    HudGame game(On(Options("play_stay_two.json", std::nullopt)));
    ASSERT_TRUE(game.built) << game.session.error();
    Ads::Use(&game.ads);
    game.store->SetInt(DataGame::PEARL, 5000);
    game.StepSeconds(0.2);
    ASSERT_TRUE(game.Press("btnShop"));
    game.StepSeconds(0.1);
    ASSERT_TRUE(game.Press("btnFishPage"));
    game.StepSeconds(0.1);
    ASSERT_TRUE(game.Press("btnBuyFish1"));
    // This covers the same 1.7 seconds after the purchase that Buy's last step and the 1.6-second
    // wait add up to in the first test.
    game.StepSeconds(1.7);
    TutorMainHome* guide = TutorMainHome::instace;
    ASSERT_TRUE(guide && guide->IsShown());
    TapWhereTheHandPoints(game, *guide, engine::ui::Button::Find("btnPlay"), "the play button");
    EXPECT_FALSE(guide->IsShown());
    EXPECT_TRUE(DataGame::IS_PRESS_PLAY);
    Ads::Use(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Phones, GuideOnPhone, ::testing::ValuesIn(PHONES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
