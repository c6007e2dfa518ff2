/*
 * Maps each ad format to the label that AdInfo::adFormat carries; a value outside the enum falls
 * through the switch and yields "UNKNOWN".
 */
#include "sdk/IAdMediationSdk.h"

namespace reefbite::sdk {

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "UNKNOWN";
}

}  // namespace reefbite::sdk
