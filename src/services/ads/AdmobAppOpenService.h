#pragma once
// The app-open ad service: made at start-up, it loads an app-open ad and shows it whenever the game
// returns to the foreground.
#include <memory>

#include "services/Singleton.h"
#include "services/ads/AdmobOpenApp.h"

namespace reefbite {

class AdmobAppOpenService : public Singleton<AdmobAppOpenService> {
public:
    AdmobAppOpenService();
    ~AdmobAppOpenService() override;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    /// Cleared by the ad client before every rewarded video and interstitial.
    bool CanShow = true;
    AdmobOpenApp* openApp() const { return _admobOpenApp.get(); }
    /// The orientation in force now: landscape when the screen is wider than tall.
    static sdk::ScreenOrientation CurrentOrientation();

private:
    static engine::Routine FirstTimeRoutine(AdmobAppOpenService* self);
    void OnAppStateChanged(sdk::AppState state);

    std::unique_ptr<AdmobOpenApp> _admobOpenApp;
    bool inBackground_ = false;
};

}  // namespace reefbite
