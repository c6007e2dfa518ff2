/*
 * Merges the on-screen state of the mediation controllers and the separate app-open service into
 * one answer, and passes it to the listener when it differs from what was last told.
 */
#include "services/ads/FullScreenAds.h"

#include "engine/time/Time.h"
#include "services/ads/AdmobAppOpenService.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

bool FullScreenAds::Showing() {
    const MaxAdsClient* client = MaxAdsClient::Existing();
    if (client && client->fullScreenShowing()) return true;
    const AdmobAppOpenService* appOpen = AdmobAppOpenService::Existing();
    return appOpen && appOpen->openApp() && appOpen->openApp()->presenting();
}

void FullScreenAds::Changed() {
    const bool now = Showing();
    // With two ads overlapping, closing one leaves Showing() true, so the listener hears nothing
    // until the other goes too.
    if (now == told_) return;
    told_ = now;
    if (auto listener = listener_) listener(now);  // a copy: the listener may replace itself
}

void FullScreenAds::SetListener(std::function<void(bool showing)> listener) {
    listener_ = std::move(listener);
    told_ = Showing();
    if (listener_) listener_(told_);
}

engine::Routine FullScreenAds::WaitRealtime(double seconds) {
    double left = seconds;
    double last = engine::Time::Current().realtimeSinceStartup;
    while (left > 0) {
        co_await engine::NextFrame();
        const double now = engine::Time::Current().realtimeSinceStartup;
        if (!Showing()) left -= now - last;
        // Moves on under an ad as well; otherwise the ad's whole duration would be deducted on the
        // first frame after it.
        last = now;
    }
}

}  // namespace reefbite
