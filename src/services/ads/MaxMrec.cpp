/*
 * Binds the shared ad view controller to the MRec format, with its own unit id and label.
 */
#include "services/ads/MaxMrec.h"

namespace reefbite {

MaxMrec::MaxMrec(std::string mRecAdUnitId, sdk::AdViewPosition position, MaxAdsClient* adsClient)
    : AdViewController(sdk::AdFormat::MRec, std::move(mRecAdUnitId), position, adsClient, "MRec ad") {}

}  // namespace reefbite
