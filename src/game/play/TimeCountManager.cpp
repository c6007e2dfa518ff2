/*
 * Counts whole seconds of real time in a shared counter that Awake zeroes, using one routine on
 * the live instance; a restart stops the earlier routine first, so seconds are not counted twice.
 */
#include "game/play/TimeCountManager.h"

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
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1);
        ++time;
    }
}

}  // namespace reefbite
