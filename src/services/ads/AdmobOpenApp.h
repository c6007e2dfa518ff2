#pragma once
// Loads app-open ads from the second ad SDK, trying its units in order, keeps one loaded ad for less
// than 4 hours and shows it on request.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/IAppOpenAdSdk.h"

namespace reefbite {

class AdmobAppOpenService;

class AdmobOpenApp {
public:
    /// How long a loaded ad may be shown, in seconds.
    static constexpr double MAX_AD_AGE_SECONDS = 4 * 3600.0;

    AdmobOpenApp(std::vector<std::string> adsUnitIds, sdk::ScreenOrientation orientation,
                 AdmobAppOpenService* adsClient);
    AdmobOpenApp(const AdmobOpenApp&) = delete;
    AdmobOpenApp& operator=(const AdmobOpenApp&) = delete;

    bool IsAdAvailable() const;
    void LoadAd();
    void ShowAdIfAvailable();

    bool IsFirstTimeShowingAd = false;
    bool isShowingAd() const { return _isShowingAd; }
    /// An ad is on screen or about to be: from the show request until it closes or fails to present.
    bool presenting() const { return presenting_; }
    /// The unit of the loaded ad (empty when none).
    std::string loadedUnit() const;

private:
    struct LoadState;
    static engine::Routine LoadRoutine(AdmobOpenApp* self, engine::LifeToken alive);
    void OnClosed();
    void OnFailedToPresent(const std::string& error);

    std::vector<std::string> _adsUnitIds;
    sdk::ScreenOrientation _orientation;
    AdmobAppOpenService* _adsClient;
    std::shared_ptr<sdk::IAppOpenAd> _ad;
    bool _isShowingAd = false;
    bool presenting_ = false;
    double _loadTime = 0;  // services' clock, seconds
    engine::LifeToken alive_ = std::make_shared<int>(0);
};

}  // namespace reefbite
