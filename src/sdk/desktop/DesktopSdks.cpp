#include "sdk/desktop/DesktopSdks.h"

#include "engine/core/Scene.h"
#include "sdk/desktop/DesktopAdMediationSdk.h"
#include "sdk/desktop/DesktopAnalyticsSdk.h"
#include "sdk/desktop/DesktopAppOpenAdSdk.h"
#include "sdk/desktop/DesktopAttributionSdk.h"
#include "sdk/desktop/DesktopMessagingSdk.h"
#include "sdk/desktop/DesktopRemoteConfigSdk.h"
#include "sdk/desktop/HouseAdPlayer.h"

namespace reefbite::sdk {
namespace {

/// Runs the stand-ins' due work once a frame, on the main thread.
class TimelineTicker : public engine::Component {
public:
    explicit TimelineTicker(SdkTimeline* timeline) : timeline_(timeline) {}
    void Update() override { timeline_->Tick(); }

private:
    SdkTimeline* timeline_;
};

}  // namespace

// The order matters: the app-open SDK takes a reference to the mediation SDK built before it. The
// timeline is declared first, so it is ready for all of them and destroyed after them.
DesktopSdks::DesktopSdks(const std::string& dataDir, engine::Scene& scene)
    : ads_(std::make_unique<DesktopAdMediationSdk>(dataDir, timeline_)),
      appOpen_(std::make_unique<DesktopAppOpenAdSdk>(*ads_, timeline_)),
      analytics_(std::make_unique<DesktopAnalyticsSdk>(dataDir, timeline_)),
      messaging_(std::make_unique<DesktopMessagingSdk>(dataDir, timeline_)),
      attribution_(std::make_unique<DesktopAttributionSdk>(dataDir)),
      remoteConfig_(std::make_unique<DesktopRemoteConfigSdk>(dataDir, timeline_)) {
    engine::GameObject* host = scene.CreateObject("HouseAd");
    host->AddComponent<TimelineTicker>(&timeline_);
    auto* player = host->AddComponent<HouseAdPlayer>();
    player->onViewClicked = [ads = ads_.get()](AdFormat format) { ads->ReportViewClick(format); };
    host_ = host->ref();
}

DesktopSdks::~DesktopSdks() {
    timeline_.RunAll();
    // The ticker and the player point into these stand-ins: they stop with them.
    if (engine::GameObject* host = host_.get()) {
        host->SetActive(false);
        host->scene()->Destroy(host);
    }
}

Sdks DesktopSdks::sdks() const {
    return Sdks{ads_.get(),       appOpen_.get(),     analytics_.get(),
                messaging_.get(), attribution_.get(), remoteConfig_.get()};
}

}  // namespace reefbite::sdk
