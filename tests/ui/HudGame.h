#pragma once
// A headless game with the HUD for tests of the screens: the harness of the session tests, a stand-in
// ad client whose rewarded videos end the way a test says, the headless mixer kept in step with the
// frames, and pictures of the frame on request.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../app/GameHarness.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Button.h"
#include "services/ads/IAdsClient.h"
#include "ui/CanvasManager.h"
#include "ui/HudView.h"

namespace reefbite::testing {

/// Rewarded videos end with `result` (at once, or when Finish is called if `deferred`).
class StandInAds : public IAdsClient {
public:
    ShowResult result = ShowResult::Finished;
    bool deferred = false;
    std::vector<std::string> rewarded, interstitials;
    RewardCallback pending;

    bool IsRewardedVideoReady() const override { return true; }
    bool IsInterstitialLoaded() const override { return true; }
    void HandlePause(bool) override {}
    bool IsRewardedVideoPlacementCapped(const std::string&) const override { return false; }
    bool IsInterstitialPlacementCapped(const std::string&) const override { return false; }
    void ShowRewardedVideo(const std::string& placement, RewardCallback onRewarded) override {
        rewarded.push_back(placement);
        if (deferred) {
            pending = std::move(onRewarded);
        } else if (onRewarded) {
            onRewarded(result);
        }
    }
    void Finish(ShowResult r) {
        RewardCallback cb = std::move(pending);
        pending = nullptr;
        if (cb) cb(r);
    }
    bool LoadInterstitial() override { return true; }
    void ShowInterstitial(const std::string& placement) override { interstitials.push_back(placement); }
    void ToggleMRec(bool) override {}
    void ToggleBanner(bool) override {}
};

class HudGame : public GameHarness {
public:
    explicit HudGame(const CommandLine& options, std::unique_ptr<engine::KeyValueStore> kv = nullptr)
        : GameHarness(options, std::move(kv)) {
        engine->AddFrameEndHook([] { engine::Mixer::Get().Update(1.0f / 60.0f); });
        if (CanvasManager::instance) CanvasManager::instance->SetAdsClient(&ads);
    }
    ~HudGame() {
        engine::Mixer::Get().StopAll();
        if (backend) backend->Shutdown();
    }

    CanvasManager& ui() const { return *CanvasManager::instance; }
    /// Shown in the hierarchy.
    bool Shown(const std::string& name) const {
        engine::GameObject* g = ui().Ui(name);
        return g && g->activeInHierarchy();
    }
    /// Presses a button as a script does (only when it is shown and interactable).
    bool Press(const std::string& name) {
        engine::ui::Button* b = engine::ui::Button::Find(name);
        return b && b->Click();
    }
    /// Runs a script given as text from now on.
    void Script(const std::string& json) {
        std::string err;
        ASSERT_TRUE(session.script().Parse(json, "script", err)) << err;
    }
    /// Renders the current frame to `path` (headless software drawing).
    bool Screenshot(const std::string& path) {
        if (!backend) {
            backend = engine::Backend::Create(true);
            engine::BackendConfig config;
            config.headless = true;
            if (!backend->Init(config)) return false;
        }
        engine::DrawList list;
        engine::RenderPass::BuildFrame(list, engine::Camera::main());
        backend->Render(list);
        return backend->SaveScreenshot(path);
    }

    StandInAds ads;
    std::unique_ptr<engine::Backend> backend;
};

}  // namespace reefbite::testing
