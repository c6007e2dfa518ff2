/*
 * Checks what happens around the first scene load, with the services already started and no scene
 * loaded by the fixture. Scene builders log events before analytics is ready, and the ad client
 * has to appear on demand and outlive the scenes. Further tests cover services copied from
 * registered templates and the path of a low-memory event down to the glyph cache. The log sink
 * and switch are shared by the process, so tests that change them put them back.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "DriverAllocationsIgnored.h"
#include "ServicesFixture.h"
#include "app/ApplicationStart.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/GlyphAtlas.h"
#include "services/ads/Ads.h"
#include "services/ads/MaxAdsClient.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite::testing {
namespace {

// Start-up as the game runs it: services first, then the scenes, whose building may already log.
class StartupOrder : public ServicesFixture {
protected:
    // The constructor runs before SetUp, which reads this flag; setting it any later would leave a
    // "Game" scene already loaded.
    StartupOrder() { loadGameScene = false; }
    int loading = -1, game = -1;
    // Registers the two scenes without loading them. The builders run during LoadScene, so their
    // events are logged at that moment; until this is called both indices are -1.
    void AddScenes() {
        loading = engine.scenes().AddToBuild("Loading",
                                             [] { UserLogServer::LogServer().LogEvent("loading_built"); });
        game = engine.scenes().AddToBuild("Game", [] { UserLogServer::LogServer().LogEvent("game_built"); });
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.events) out.push_back(e.name);
        return out;
    }
};

TEST_F(StartupOrder, AnalyticsLoggedWhileASceneIsBuiltAreSentOnceAnalyticsStarts) {
    AddScenes();
    engine.scenes().LoadScene(loading);
    engine.scenes().LoadScene(game, engine::LoadSceneMode::Additive);
    EXPECT_TRUE(analytics.events.empty()) << "nothing is sent before the analytics service is ready";
    // Passes the network wait and the dependency check, after which the events held back so far
    // are sent.
    CompleteAnalyticsStartup();
    const std::vector<std::string> names = EventNames();
    for (const char* built : {"loading_built", "game_built"})
        EXPECT_NE(std::find(names.begin(), names.end(), built), names.end()) << built;
}

TEST_F(StartupOrder, EverySceneLoadAsksForTheOneAdClientThatSurvivesUnloads) {
    AddScenes();
    // The services are up but no scene has been loaded, so a client found later must come from the
    // scene load.
    EXPECT_EQ(MaxAdsClient::Existing(), nullptr);
    engine.scenes().LoadScene(loading);
    MaxAdsClient* client = MaxAdsClient::Existing();
    ASSERT_NE(client, nullptr) << "the first scene load creates the ad client";
    engine.scenes().LoadScene(game, engine::LoadSceneMode::Additive);
    engine.scenes().UnloadScene(loading);
    // These frames let a deferred destruction take effect, so that a client tied to the unloaded
    // scene would be noticed.
    engine.Step(2);
    EXPECT_EQ(MaxAdsClient::Existing(), client);
    EXPECT_FALSE(client->gameObject()->isDestroyed());
    // The services made before the first scene are still there too.
    EXPECT_NE(engine.scene().Find("reefbite::FirebaseService"), nullptr);
}

TEST_F(StartupOrder, SingletonInstanceIsMadeOnDemandAndKeptAcrossAReplacingLoad) {
    AddScenes();
    MaxAdsClient* made = MaxAdsClient::Instance();
    ASSERT_NE(made, nullptr) << "asked before any scene, the instance is created";
    engine.scenes().LoadScene(loading);
    engine.scenes().LoadScene(game);  // replaces the loading scene
    // The second load replaces the first scene instead of adding to it; after one more frame the
    // client made before both must still be the same live object.
    engine.Step(1);
    EXPECT_EQ(MaxAdsClient::Instance(), made);
    EXPECT_FALSE(made->gameObject()->isDestroyed());
}

TEST_F(StartupOrder, AnAdAskedForBeforeTheFirstSceneMakesTheAdClient) {
    ASSERT_EQ(MaxAdsClient::Existing(), nullptr);
    Ads::ShowInterstitial("test");
    MaxAdsClient* made = MaxAdsClient::Existing();
    ASSERT_NE(made, nullptr) << "the ad client is a singleton made on demand";
    Ads::ShowInterstitial("test");
    EXPECT_EQ(MaxAdsClient::Existing(), made) << "and made once";
}

struct PrefabMarker : engine::Component {};

// Registers one template that has the component and one that lacks it, then asks for both and for
// a path that was never registered. The two failures return null and differ in the message they
// log.
TEST_F(StartupOrder, PrefabServicesAreNewCopiesOfTheirBuiltInTemplate) {
    auto withMarker = std::make_shared<engine::Template>("Panel");
    withMarker->Add<PrefabMarker>();
    engine::Resources::Register("Tests/Panel", withMarker);
    engine::Resources::Register("Tests/Bare", std::make_shared<engine::Template>("Bare"));
    std::string logged;
    const bool wasLogging = engine::Debug::logEnabled;
    engine::Debug::logEnabled = true;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& l) { logged += l + "\n"; });
    PrefabMarker* a = ApplicationStart::RegisterPrefabService<PrefabMarker>("Tests/Panel");
    PrefabMarker* b = ApplicationStart::RegisterPrefabService<PrefabMarker>("Tests/Panel");
    PrefabMarker* missing = ApplicationStart::RegisterPrefabService<PrefabMarker>("Tests/None");
    PrefabMarker* bare = ApplicationStart::RegisterPrefabService<PrefabMarker>("Tests/Bare");
    engine::Debug::SetSink(nullptr);
    engine::Debug::logEnabled = wasLogging;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->gameObject(), b->gameObject()) << "each call makes its own copy";
    EXPECT_EQ(a->gameObject()->name, "Panel");
    // Two copies have been made by now, yet the template still has its single component.
    EXPECT_EQ(withMarker->components.size(), 1u) << "the template is unchanged";
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(bare, nullptr);
    EXPECT_NE(logged.find("No built-in resource at Tests/None"), std::string::npos) << logged;
    EXPECT_NE(logged.find("The resource at Tests/Bare has no such component"), std::string::npos) << logged;
}

// As a phone reports it: SDL queues SDL_APP_LOWMEMORY and the window's event pump hands it on.
TEST_F(StartupOrder, SdlsLowMemoryEventReachesTheGamesLowMemoryHandler) {
    // The last argument 0 keeps a driver already chosen in the environment; offscreen is just the
    // fallback.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared before the window, so it is destroyed after it.
    [[maybe_unused]] DriverAllocationsIgnored driver;
    engine::SdlBackend window;
    engine::BackendConfig config;
    config.width = 90;
    config.height = 160;
    // A machine without a usable video driver skips the test instead of failing it.
    if (!window.Init(config)) GTEST_SKIP() << "no video driver here: " << window.lastError();
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::Instance();
    // The atlas is one instance for the whole process and earlier tests may have raised its
    // generation, so the check compares with this value and not with a fixed number.
    const uint32_t before = atlas.generation();
    std::string logged;
    engine::Debug::logEnabled = true;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& l) { logged += l + "\n"; });
    SDL_Event e{};
    e.type = SDL_APP_LOWMEMORY;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // The pump hands the event to the engine before it returns, so no engine step is needed before
    // the checks.
    window.PumpEvents(engine);
    engine::Debug::SetSink(nullptr);
    engine::Debug::logEnabled = false;
    window.Shutdown();
    EXPECT_NE(logged.find("Low memory: unloading unused assets"), std::string::npos) << logged;
    EXPECT_EQ(atlas.generation(), before + 1) << "the unreferenced glyphs went";
}

// Calls the engine's handler directly, with no window or SDL queue, so it also runs where no video
// driver exists.
TEST_F(StartupOrder, PlatformLowMemoryEventLetsCachedGlyphsGo) {
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::Instance();
    const uint32_t before = atlas.generation();
    engine.OnLowMemory();
    EXPECT_EQ(atlas.generation(), before + 1);
    EXPECT_EQ(atlas.glyphCount(), 0);
}

}  // namespace
}  // namespace reefbite::testing
