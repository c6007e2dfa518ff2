#pragma once
// A scriptable ad mediation SDK for tests: it records what the game asks and lets the test fire every
// event itself (from any thread), decide when initialisation ends and which ads are ready.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/IAdMediationSdk.h"

namespace reefbite::sdk {

class FakeAdMediationSdk : public IAdMediationSdk {
public:
    struct Call {
        AdFormat format;
        std::string adUnitId;
        double gameTime;  // engine game time of the call
    };

    void SetInitializedHandler(std::function<void()> handler) override {
        initializedHandler = std::move(handler);
    }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { initializeCalls++; }
    bool IsInitialized() const override { return initialized; }
    void SetEvents(AdFormat format, AdFormatEvents events) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, engine::Color color) override;
    void ShowView(AdFormat format, const std::string& adUnitId) override;
    void HideView(AdFormat format, const std::string& adUnitId) override;

    // --- driving ---
    /// Ends initialisation: the initialised handler runs (on the calling thread).
    void FinishInitialization();
    /// The handlers the game set for a format (empty handlers when none).
    AdFormatEvents events(AdFormat format) const;
    /// Marks the ad of a format ready (or not) without any event.
    void SetReady(AdFormat format, bool ready);
    /// The ad of `format` loads: ready, then the loaded event.
    void CompleteLoad(AdFormat format);
    /// The load of `format` fails with the given error code name.
    void FailLoad(AdFormat format, const std::string& codeName = "NoFill");
    int LoadCount(AdFormat format) const;
    int ShowCount(AdFormat format) const;
    bool ViewVisible(AdFormat format) const;
    std::string UnitOf(AdFormat format) const;

    std::string sdkKey;
    int initializeCalls = 0;
    bool initialized = false;
    std::function<void()> initializedHandler;
    std::vector<Call> loads, shows;
    std::map<AdFormat, std::pair<std::string, AdViewPosition>> views;
    std::map<AdFormat, engine::Color> viewBackground;

private:
    mutable std::mutex mutex_;
    std::map<AdFormat, AdFormatEvents> events_;
    std::map<AdFormat, std::string> units_;
    std::set<AdFormat> ready_;
    std::set<AdFormat> visibleViews_;
};

}  // namespace reefbite::sdk
