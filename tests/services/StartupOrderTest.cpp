#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "app/ApplicationStart.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GlyphAtlas.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite::testing {
namespace {

// Start-up as the game runs it: services first, then the scenes, whose building may already log.
class StartupOrder : public ServicesFixture {
protected:
    StartupOrder() { loadGameScene = false; }
    int loading = -1, game = -1;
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
    CompleteAnalyticsStartup();
    const std::vector<std::string> names = EventNames();
    for (const char* built : {"loading_built", "game_built"})
        EXPECT_NE(std::find(names.begin(), names.end(), built), names.end()) << built;
}

TEST_F(StartupOrder, EverySceneLoadAsksForTheOneAdClientThatSurvivesUnloads) {
    AddScenes();
    EXPECT_EQ(MaxAdsClient::Existing(), nullptr);
    engine.scenes().LoadScene(loading);
    MaxAdsClient* client = MaxAdsClient::Existing();
    ASSERT_NE(client, nullptr) << "the first scene load creates the ad client";
    engine.scenes().LoadScene(game, engine::LoadSceneMode::Additive);
    engine.scenes().UnloadScene(loading);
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
    engine.Step(1);
    EXPECT_EQ(MaxAdsClient::Instance(), made);
    EXPECT_FALSE(made->gameObject()->isDestroyed());
}

TEST_F(StartupOrder, PlatformLowMemoryEventLetsCachedGlyphsGo) {
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::Instance();
    const uint32_t before = atlas.generation();
    engine.OnLowMemory();
    EXPECT_EQ(atlas.generation(), before + 1);
    EXPECT_EQ(atlas.glyphCount(), 0);
}

}  // namespace
}  // namespace reefbite::testing
