#pragma once
// The desktop app-open ad SDK: house app-open ads with the latency, fill rate and revenue of the
// "appOpen" entry of ads.json, put up full-screen by HouseAdPlayer.
#include "sdk/IAppOpenAdSdk.h"
#include "sdk/SdkTimeline.h"

namespace reefbite::sdk {

class DesktopAdMediationSdk;

class DesktopAppOpenAdSdk : public IAppOpenAdSdk {
public:
    DesktopAppOpenAdSdk(DesktopAdMediationSdk& settings, SdkTimeline& timeline)
        : settings_(settings), timeline_(timeline) {}
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                       AppOpenLoadCallback callback) override;
    void SetAppStateHandler(std::function<void(AppState)> handler) override { handler_ = std::move(handler); }
    void NotifyAppState(AppState state) override {
        if (handler_) handler_(state);
    }

private:
    DesktopAdMediationSdk& settings_;
    SdkTimeline& timeline_;
    std::function<void(AppState)> handler_;
};

}  // namespace reefbite::sdk
