/*
 * Registers logging and revenue callbacks for one ad format, creates that format's view, and later
 * shows or hides it. The constructor registers and creates through the client's SDK; Toggle then
 * addresses the same view by format and unit id. Without an SDK both do nothing and visible()
 * stays false.
 */
#include "services/ads/AdViewController.h"

#include "engine/core/Log.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

AdViewController::AdViewController(sdk::AdFormat format, std::string adUnitId, sdk::AdViewPosition position,
                                   MaxAdsClient* adsClient, const char* subject)
    : format_(format),
      adUnitId_(std::move(adUnitId)),
      _position(position),
      _adsClient(adsClient),
      subject_(subject) {
    sdk::AdFormatEvents e;
    e.onLoaded = [this](const std::string&, const sdk::AdInfo&) {
        engine::Debug::Log(std::string(subject_) + " loaded");
    };
    e.onLoadFailed = [this](const std::string&, const sdk::AdError& err) {
        engine::Debug::Log(std::string(subject_) + " failed to load with error code: " + err.codeName);
    };
    e.onClicked = [this](const std::string&, const sdk::AdInfo&) {
        engine::Debug::Log(std::string(subject_) + " clicked");
    };
    e.onRevenuePaid = [this](const std::string&, const sdk::AdInfo& info) {
        engine::Debug::Log(std::string(subject_) + " revenue paid");
        _adsClient->TrackAdRevenue(info);
    };
    // The handlers go in before CreateView, so that events from the first load find them in place.
    // They capture this, so the controller must still exist when they run.
    if (sdk::IAdMediationSdk* s = _adsClient->sdk()) {
        s->SetEvents(format_, _adsClient->Main(std::move(e)));
        s->CreateView(format_, adUnitId_, _position);
    }
}

void AdViewController::Toggle(bool isActive) {
    sdk::IAdMediationSdk* s = _adsClient->sdk();
    if (!s) return;
    if (isActive)
        s->ShowView(format_, adUnitId_);
    else
        s->HideView(format_, adUnitId_);
    // Holds the last request passed to the SDK, not whether an ad has loaded.
    visible_ = isActive;
}

}  // namespace reefbite
