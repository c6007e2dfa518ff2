#pragma once
// Start and stop of the services (ads, analytics, attribution, remote configuration) for one run.
//
// Start() builds the desktop stand-ins of the outside SDKs over the data directory, loads the
// deployment settings and runs ApplicationStart; call it before the first scene loads, so that its
// scene-loaded hook sees every scene and nothing the scenes log is lost. StartWith() does
// the same over SDKs the caller owns (tests pass fakes). Stop() ends every worker thread and forgets the
// services; call it after the last frame and before the engine goes.
#include <string>

#include "sdk/Sdks.h"

namespace engine {
class Engine;
}

namespace reefbite {

struct ServicesOptions {
    std::string dataDir;
    bool headless = false;
    bool offline = false;
    /// Show the ad test panel.
    bool adsPanel = false;
    /// Keep the debug log on after start-up (--verbose).
    bool verbose = false;
};

class Services {
public:
    static bool Start(engine::Engine& engine, const ServicesOptions& options);
    static bool StartWith(engine::Engine& engine, const ServicesOptions& options, const sdk::Sdks& sdks);
    static void Stop();
    static bool running();
    /// Presses the shown UI button with this object name ("HouseAd.Close", "SampleAds.VideoReward", ...),
    /// as a script's button event does; false when no such button is showing.
    static bool PressButton(const std::string& name);
};

}  // namespace reefbite
