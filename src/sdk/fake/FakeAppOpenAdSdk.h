#pragma once
// A scriptable app-open ad SDK for tests: loads wait until the test answers them.
#include <memory>
#include <string>
#include <vector>

#include "sdk/IAppOpenAdSdk.h"

namespace reefbite::sdk {

class FakeAppOpenAd : public IAppOpenAd {
public:
    explicit FakeAppOpenAd(std::string unit) : unit_(std::move(unit)) {}
    void Show() override { ++shows; }
    const std::string& adUnitId() const override { return unit_; }
    int shows = 0;

private:
    std::string unit_;
};

class FakeAppOpenAdSdk : public IAppOpenAdSdk {
public:
    struct Load {
        std::string adUnitId;
        AppOpenLoadCallback callback;
        bool answered = false;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
    };
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                       AppOpenLoadCallback callback) override {
        loads.push_back({adUnitId, std::move(callback), false, orientation});
    }
    void SetAppStateHandler(std::function<void(AppState)> handler) override {
        appStateHandler = std::move(handler);
    }
    void NotifyAppState(AppState state) override {
        if (appStateHandler) appStateHandler(state);
    }
    /// Answers load `i` with a new ad (returned) or, when `error` is set, with that error.
    std::shared_ptr<FakeAppOpenAd> Answer(size_t i, const std::string& error = "");

    std::vector<Load> loads;
    std::function<void(AppState)> appStateHandler;
};

}  // namespace reefbite::sdk
