#pragma once
// The second ad SDK, which serves app-open ads: load an ad for a unit and an orientation, then show the
// ad object, which reports closed, failed to present, opened, impression and paid. Its application-state
// notifier reports the game going to the background and back to the foreground.
#include <functional>
#include <memory>
#include <string>

namespace reefbite::sdk {

enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    std::function<void()> onAdClosed;
    std::function<void(const std::string& error)> onAdFailedToPresent;
    std::function<void()> onAdOpened;
    std::function<void()> onImpressionRecorded;
    std::function<void(const std::string& currencyCode, long long valueMicros)> onPaid;
    virtual void Show() = 0;
    /// The unit this ad was loaded for.
    virtual const std::string& adUnitId() const = 0;
};

/// The load's answer: the ad, or an error message (ad null).
using AppOpenLoadCallback = std::function<void(std::shared_ptr<IAppOpenAd> ad, const std::string& error)>;

class IAppOpenAdSdk {
public:
    virtual ~IAppOpenAdSdk() = default;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               AppOpenLoadCallback callback) = 0;
    /// Replaces the handler of the application-state notifier.
    virtual void SetAppStateHandler(std::function<void(AppState)> handler) = 0;
    /// The platform reports a state change (the engine's pause and resume).
    virtual void NotifyAppState(AppState state) = 0;
};

}  // namespace reefbite::sdk
