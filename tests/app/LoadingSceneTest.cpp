/*
 * Starts the game on its loading scene and follows it, frame by frame, until the game scene has
 * taken its place. The fixture prepares the session, adds its scenes and then loads the loading
 * scene by name, in that order. The long test reads the bar, the fish, the pause count and the
 * clock after each frame, and afterwards checks where the pauses fell and how long it all took.
 * The last test builds no engine: it only asks `OpensOnLoading` about sets of options.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/LoadingScene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/CanvasManager.h"

namespace reefbite::testing {
namespace {

// A fresh start that opens on the loading scene, stepped frame by frame.
class LoadingStart : public ::testing::Test {
protected:
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine;
    GameSession session;

    void SetUp() override {
        engine::Debug::logEnabled = false;
        engine::KeyValueStore::SetCurrent(store.get());
        engine = std::make_unique<engine::Engine>();
        CommandLine o = Options("", std::nullopt);
        // `Options` makes a headless command line, which would open straight on the game scene, so
        // the loading scene has to be asked for.
        o.loading = true;
        ASSERT_TRUE(session.Prepare(*engine, o)) << session.error();
        session.AddScenes(*engine);
        engine->scenes().LoadScene(GameSession::LOADING_SCENE);
    }
    void TearDown() override {
        // The engine goes first, while the store is still the current one, so that objects being
        // destroyed can still reach it.
        engine.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = true;
    }
    std::string Active() const { return engine->scenes().GetActiveScene().name; }
};

TEST_F(LoadingStart, BarFillsWithSixPausesThenTheGameSceneOpensOnTheHome) {
    ASSERT_EQ(Active(), "Loading");
    LoadingScene* loading = LoadingScene::instance;
    ASSERT_NE(loading, nullptr);
    engine->Step(1);
    const float width = loading->loadBarRect->sizeDelta.x;
    auto* fish = loading->fishParent->gameObject()->GetComponent<engine::ui::RectTransform>();
    ASSERT_EQ(loading->fishParent->childCount(), 1) << "one fish swims along the bar";

    std::vector<float> pausedAt;  // the bar value at each pause, in order
    float lastBar = -1, lastTime = -1;
    int frames = 0;
    // The limit of 600 frames ends the loop if the scene never changes; the checks after it then
    // fail, where an endless loop would hang.
    while (Active() == "Loading" && frames < 600) {
        const int before = loading->count;
        engine->Step(1);
        ++frames;
        // Once the instance has changed, `loading` points at a destroyed object, so the loop must
        // leave before reading it again. The last values recorded are therefore from the frame
        // before the change.
        if (LoadingScene::instance != loading) break;
        const float bar = loading->loadingBar->value();
        EXPECT_LE(bar, 100.0f);
        // The fish is placed from the middle of the bar, so its range is half the width to either
        // side, with a little room for rounding.
        EXPECT_GE(fish->anchoredPosition().x, -0.5f * width - 1e-3f);
        EXPECT_LE(fish->anchoredPosition().x, 0.5f * width + 1e-3f);
        // A count that changed during this step means a pause began in it, so the bar value just
        // read is where it stopped.
        if (loading->count != before) pausedAt.push_back(bar);
        // The game scene waits for 3 counted seconds, however fast it could be ready.
        if (loading->time < LoadingScene::ACTIVATE_SECONDS) {
            EXPECT_EQ(Active(), "Loading");
        }
        EXPECT_GE(bar, lastBar);
        EXPECT_GE(loading->time, lastTime);
        lastBar = bar;
        lastTime = loading->time;
    }
    ASSERT_EQ(pausedAt.size(), 6u);
    const float points[] = {0.4f, 0.9f, 1.3f, 2.0f, 2.5f, 2.8f};
    for (size_t i = 0; i < 6; ++i) {
        // Each point is a time on a bar that takes 3.1 s to fill, so 0.4 s is about 12.9 percent.
        // A pause must begin past its own point and, by the check below, before the next one: the
        // first lies between 12.9 and 29.0.
        EXPECT_GT(pausedAt[i], points[i] / 3.1f * 100) << "pause " << i;
        if (i > 0) {
            EXPECT_LT(pausedAt[i - 1], points[i] / 3.1f * 100) << "pause " << i << " came late";
        }
    }
    EXPECT_GE(lastTime, 2.9f);
    // 150 counted steps plus six pauses of 0.2 to 0.3 s (and a frame each).
    EXPECT_GT(frames, 150 + 6 * 12);
    // At 60 frames a second a pause of 0.2 s is 12 frames and one of 0.3 s is 18, plus one frame
    // each. That puts the run between 222 and 274 frames, the upper limit having 10 to spare.
    EXPECT_LT(frames, 150 + 6 * 19 + 10);

    engine->Step(2);
    EXPECT_EQ(Active(), "Game");
    EXPECT_EQ(LoadingScene::instance, nullptr) << "the loading scene unloads itself";
    // Only the game scene may remain; a second entry would mean that the loading scene was still
    // there behind it.
    ASSERT_EQ(engine->scenes().loadedScenes().size(), 1u);
    ASSERT_NE(CanvasManager::instance, nullptr);
    EXPECT_TRUE(CanvasManager::instance->mainHome());
    const nlohmann::json d = StateDump::Build(frames);
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_FALSE(d["screens"]["loadingScreen"]);
    EXPECT_TRUE(d["texts"]["timerText"].get<std::string>().starts_with("Day 0: "));
}

TEST(LoadingChoice, OnlyAPlainWindowedStartOrLoadingOpensOnTheLoadingScene) {
    struct Case {
        bool headless;
        std::optional<int> level;
        bool home, loading, expected;
    };
    // The columns are headless, level, home, loading and the expected answer. A level alone skips
    // the loading scene, but adding the home brings it back, and `loading` wins even over a
    // headless start with a level.
    const Case cases[] = {
        {false, std::nullopt, false, false, true},  // a player starting the game
        {false, 12, false, false, false},           // --level: straight into the level
        {false, 12, true, false, true},             // --level --home: the home, so the loading screen first
        {true, std::nullopt, false, false, false},  // headless tools count from the game scene
        {true, 3, false, true, true},               // --loading asks for it anywhere
    };
    for (const Case& c : cases) {
        CommandLine o;
        o.headless = c.headless;
        o.level = c.level;
        o.home = c.home;
        o.loading = c.loading;
        EXPECT_EQ(GameSession::OpensOnLoading(o), c.expected)
            << "headless " << c.headless << " level " << c.level.value_or(-1) << " home " << c.home;
    }
}

}  // namespace
}  // namespace reefbite::testing
