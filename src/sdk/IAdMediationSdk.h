#pragma once
// The ad mediation SDK as the game uses it: one SDK key, initialisation with an "initialised" event,
// and for each ad format a load / ready / show cycle (full-screen formats) or a view that is created at a
// position and shown or hidden (banner, medium rectangle). Events of a format arrive through the
// AdFormatEvents set for it; a real SDK may call them on any thread.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace reefbite::sdk {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec, AppOpen };
/// The SDK's name of a format ("INTER", "REWARDED", ...), as it reports it with an impression.
const char* AdFormatLabel(AdFormat format);

/// Where a banner or medium rectangle sits on the screen.
enum class AdViewPosition { BottomCenter, TopCenter, Centered };

/// What the SDK tells about one ad (an impression, a load).
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string adFormat;
    std::string placement;
    double revenue = 0;  // US dollars
};

/// Why a load or a display failed.
struct AdError {
    int code = 0;
    std::string codeName;  // e.g. "NoFill"
    std::string message;
};

/// A reward granted by a rewarded format.
struct AdReward {
    std::string label;
    int amount = 0;
};

/// The event handlers of one format. Absent handlers are not called.
struct AdFormatEvents {
    std::function<void(const std::string& adUnitId, const AdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const AdError&)> onLoadFailed;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onHidden;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> onRewardReceived;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRevenuePaid;
};

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    /// Called once the SDK has initialised (after InitializeSdk).
    virtual void SetInitializedHandler(std::function<void()> handler) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    /// Replaces the event handlers of a format.
    virtual void SetEvents(AdFormat format, AdFormatEvents events) = 0;

    // Full-screen formats (interstitial, rewarded, rewarded interstitial, app-open).
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    // Views (banner, medium rectangle).
    virtual void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId,
                                        engine::Color color) = 0;
    virtual void ShowView(AdFormat format, const std::string& adUnitId) = 0;
    virtual void HideView(AdFormat format, const std::string& adUnitId) = 0;
};

}  // namespace reefbite::sdk
