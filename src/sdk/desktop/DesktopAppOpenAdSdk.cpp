/*
 * House app-open ads: a load waits out the configured latency on the timeline, draws against the
 * fill rate, and hands the callback either an ad or a null pointer with a reason. Showing the ad
 * passes a full-screen entry to HouseAdPlayer, whose close callback leads back to onAdClosed.
 */
#include "sdk/desktop/DesktopAppOpenAdSdk.h"

#include <cmath>

#include "sdk/desktop/DesktopAdMediationSdk.h"
#include "sdk/desktop/HouseAdPlayer.h"

namespace reefbite::sdk {
namespace {

class HouseAppOpenAd : public IAppOpenAd {
public:
    HouseAppOpenAd(std::string unit, double revenue) : unit_(std::move(unit)), revenue_(revenue) {}
    const std::string& adUnitId() const override { return unit_; }
    void Show() override {
        HouseAdPlayer::FullScreen ad;
        ad.format = AdFormat::AppOpen;
        // The view calls back while this ad may already be dropped by its owner: hold it.
        auto self = std::static_pointer_cast<HouseAppOpenAd>(selfRef.lock());
        ad.onClose = [self] {
            if (self && self->onAdClosed) self->onAdClosed();
        };
        // A refused ad reports only the failure: no opened, impression or paid callback follows.
        if (!HouseAdPlayer::instance || !HouseAdPlayer::instance->Present(std::move(ad))) {
            if (onAdFailedToPresent) onAdFailedToPresent("another full-screen ad is showing");
            return;
        }
        if (onAdOpened) onAdOpened();
        if (onImpressionRecorded) onImpressionRecorded();
        // Revenue is reported in micros, rounded rather than cut: 0.0125 becomes 12500.
        if (onPaid) onPaid("USD", static_cast<long long>(std::llround(revenue_ * 1e6)));
    }
    std::weak_ptr<IAppOpenAd> selfRef;

private:
    std::string unit_;
    double revenue_;
};

}  // namespace

void DesktopAppOpenAdSdk::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation,
                                        AppOpenLoadCallback callback) {
    const HouseAdSettings& s = settings_.settings(AdFormat::AppOpen);
    timeline_.After(s.latencySeconds, [this, adUnitId, callback] {
        // Read again when the delay ends, so fill rate and revenue are those in force at the
        // answer.
        const HouseAdSettings& st = settings_.settings(AdFormat::AppOpen);
        if (!settings_.Draw(st.fillRate)) {
            callback(nullptr, "No fill.");
            return;
        }
        auto ad = std::make_shared<HouseAppOpenAd>(adUnitId, st.revenue);
        // Weak, so the ad does not keep itself alive; Show() locks it.
        ad->selfRef = ad;
        callback(ad, "");
    });
}

}  // namespace reefbite::sdk
