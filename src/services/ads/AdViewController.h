#pragma once
// The controller of an ad view (banner, medium rectangle): created at its position when the SDK is
// ready, then shown or hidden on request. Failed loads are only logged; the SDK refreshes views itself.
#include <string>

#include "sdk/IAdMediationSdk.h"

namespace reefbite {

class MaxAdsClient;

class AdViewController {
public:
    virtual ~AdViewController() = default;
    AdViewController(const AdViewController&) = delete;
    AdViewController& operator=(const AdViewController&) = delete;

    bool visible() const { return visible_; }

protected:
    AdViewController(sdk::AdFormat format, std::string adUnitId, sdk::AdViewPosition position,
                     MaxAdsClient* adsClient, const char* subject);
    void Toggle(bool isActive);

    sdk::AdFormat format_;
    std::string adUnitId_;
    sdk::AdViewPosition _position;
    MaxAdsClient* _adsClient;

private:
    const char* subject_;  // "Banner ad", "MRec ad"
    bool visible_ = false;
};

}  // namespace reefbite
