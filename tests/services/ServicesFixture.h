#pragma once
// A headless engine with the services started over scriptable fake SDKs and an in-memory store.
#include <gtest/gtest.h>

#include "app/Services.h"
#include "data/DataGame.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "sdk/fake/FakeAdMediationSdk.h"
#include "sdk/fake/FakeAnalyticsSdk.h"
#include "sdk/fake/FakeAppOpenAdSdk.h"
#include "sdk/fake/FakeAttributionSdk.h"
#include "sdk/fake/FakeRemoteConfigSdk.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite::testing {

class ServicesFixture : public ::testing::Test {
protected:
    // The fakes outlive the engine, whose objects hold their handlers.
    sdk::FakeAdMediationSdk ads;
    sdk::FakeAppOpenAdSdk appOpen;
    sdk::FakeAnalyticsSdk analytics;
    sdk::FakeMessagingSdk messaging;
    sdk::FakeAttributionSdk attribution;
    sdk::FakeRemoteConfigSdk remote;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Engine engine;
    bool savedLog = engine::Debug::logEnabled;
    /// Whether SetUp loads an empty "Game" scene after start-up (a fixture may load its own).
    bool loadGameScene = true;

    void SetUp() override {
        engine::KeyValueStore::SetCurrent(store.get());
        engine::Network::reachable = true;
        DataGame::IS_PRESS_PLAY = false;
        engine::Debug::logEnabled = false;
        sdk::Sdks sdks{&ads, &appOpen, &analytics, &messaging, &attribution, &remote};
        ServicesOptions options;
        options.headless = true;
        options.verbose = true;  // start-up leaves the log switch as the fixture set it
        Services::StartWith(engine, options, sdks);
        // The first scene loads after start-up, as in the game; its hook creates the ad client.
        if (loadGameScene) engine.scenes().LoadScene(engine.scenes().AddToBuild("Game", nullptr));
    }
    void TearDown() override {
        Services::Stop();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = savedLog;
        DataGame::IS_PRESS_PLAY = false;
    }

    MaxAdsClient& client() { return *MaxAdsClient::Existing(); }
    /// The client starts the SDK on its first frame; the SDK then reports itself initialised.
    void InitializeAds() {
        engine.Step(1);
        ads.FinishInitialization();
    }
    void StepSeconds(double s) { engine.Step(static_cast<int>(s * 60 + 0.5)); }
    /// Runs frames until analytics start-up has passed its network wait and asked for the check.
    void ReachDependencyCheck() {
        for (int i = 0; i < 600 && !analytics.dependencyCheck; ++i) engine.Step(1);
    }
    /// Analytics start-up succeeds, which also runs the first remote fetch.
    void CompleteAnalyticsStartup(bool ok = true) {
        ReachDependencyCheck();
        ASSERT_TRUE(analytics.dependencyCheck);
        analytics.dependencyCheck->Succeed(ok ? sdk::DependencyStatus::Available
                                              : sdk::DependencyStatus::UnavailableOther);
        engine.Step(2);
    }
};

}  // namespace reefbite::testing
