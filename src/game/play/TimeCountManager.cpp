#include "game/play/TimeCountManager.h"

#include "engine/time/Time.h"
#include "services/ads/FullScreenAds.h"

namespace reefbite {

void TimeCountManager::Awake() {
    if (!instance) instance = this;
    time = 0;
    StartTimeCount();
}

void TimeCountManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    timeCountIE = {};
}

void TimeCountManager::StartTimeCount() {
    if (!instance) return;
    instance->StopCoroutine(timeCountIE);
    timeCountIE = instance->StartCoroutine(TimeCount());
}

engine::Routine TimeCountManager::TimeCount() {
    // Real seconds, counted frame by frame so that the time under a full-screen ad is left out.
    double counted = 0;
    double last = engine::Time::Current().realtimeSinceStartup;
    for (;;) {
        co_await engine::NextFrame();
        const double now = engine::Time::Current().realtimeSinceStartup;
        if (!FullScreenAds::Showing()) counted += now - last;
        last = now;
        for (; counted >= 1; counted -= 1) ++time;
    }
}

}  // namespace reefbite
