#pragma once
// The desktop ad mediation SDK: house ads, put up by HouseAdPlayer and drawn by the game. How ads behave
// comes from ads.json in the data directory (every field optional):
//   {"initSeconds": 0.5, "seed": 1,
//    "rewarded":             {"latencySeconds": 1, "fillRate": 1, "displayFailureRate": 0, "revenue": 0.012,
//                             "rewardSeconds": 5, "network": "HouseAds"},
//    "interstitial": {...}, "rewardedInterstitial": {...}, "banner": {...}, "mrec": {...}, "appOpen": {...}}
// Rates are probabilities in [0, 1], drawn from a generator seeded with "seed", so a run is repeatable.
#include <map>
#include <random>
#include <string>

#include "sdk/IAdMediationSdk.h"
#include "sdk/SdkTimeline.h"

namespace reefbite::sdk {

/// How one format of house ads behaves.
struct HouseAdSettings {
    double latencySeconds = 1;
    double fillRate = 1;
    double displayFailureRate = 0;
    double revenue = 0.01;
    double rewardSeconds = 5;
    std::string network = "HouseAds";
};

class DesktopAdMediationSdk : public IAdMediationSdk {
public:
    DesktopAdMediationSdk(const std::string& dataDir, SdkTimeline& timeline);

    void SetInitializedHandler(std::function<void()> handler) override { initialized_ = std::move(handler); }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return isInitialized_; }
    void SetEvents(AdFormat format, AdFormatEvents events) override {
        slots_[format].events = std::move(events);
    }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackgroundColor(AdFormat, const std::string&, engine::Color) override {}
    void ShowView(AdFormat format, const std::string& adUnitId) override;
    void HideView(AdFormat format, const std::string& adUnitId) override;

    const HouseAdSettings& settings(AdFormat format) const;
    /// A tap on the banner or the medium rectangle on screen: its clicked event.
    void ReportViewClick(AdFormat format);
    /// The same settings and draws serve the app-open SDK's house ads.
    bool Draw(double probability);
    double initSeconds = 0.5;

private:
    struct Slot {
        AdFormatEvents events;
        std::string unit;
        bool loading = false, ready = false, viewVisible = false, viewCreated = false;
    };
    AdInfo InfoFor(AdFormat format) const;
    void UpdateView(AdFormat format);

    SdkTimeline& timeline_;
    std::string sdkKey_;
    std::function<void()> initialized_;
    bool isInitialized_ = false;
    std::map<AdFormat, HouseAdSettings> settings_;
    std::map<AdFormat, Slot> slots_;
    std::mt19937 rng_{1};
};

}  // namespace reefbite::sdk
