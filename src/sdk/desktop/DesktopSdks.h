#pragma once
// The desktop stand-ins of every outside SDK for one run, over one data directory, with the object that
// ticks their clock and plays their house ads.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/SdkTimeline.h"
#include "sdk/Sdks.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace reefbite::sdk {

class DesktopAdMediationSdk;
class DesktopAppOpenAdSdk;
class DesktopAnalyticsSdk;
class DesktopMessagingSdk;
class DesktopAttributionSdk;
class DesktopRemoteConfigSdk;

class DesktopSdks {
public:
    /// Builds the stand-ins and puts the "HouseAd" object (ticking, and the house-ad player) into `scene`.
    DesktopSdks(const std::string& dataDir, engine::Scene& scene);
    /// Ends every pending step (joining worker threads) before the stand-ins go.
    ~DesktopSdks();
    DesktopSdks(const DesktopSdks&) = delete;
    DesktopSdks& operator=(const DesktopSdks&) = delete;

    Sdks sdks() const;
    SdkTimeline& timeline() { return timeline_; }
    /// Runs every pending step now (shutdown).
    void Drain() { timeline_.RunAll(); }

private:
    SdkTimeline timeline_;
    std::unique_ptr<DesktopAdMediationSdk> ads_;
    std::unique_ptr<DesktopAppOpenAdSdk> appOpen_;
    std::unique_ptr<DesktopAnalyticsSdk> analytics_;
    std::unique_ptr<DesktopMessagingSdk> messaging_;
    std::unique_ptr<DesktopAttributionSdk> attribution_;
    std::unique_ptr<DesktopRemoteConfigSdk> remoteConfig_;
    engine::Ref<engine::GameObject> host_;
};

}  // namespace reefbite::sdk
