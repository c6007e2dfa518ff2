/*
 * Keeps pending work in an unsorted list under one mutex; Tick and RunAll take it out item by item
 * through PopDue, which scans for the earliest.
 */
#include "sdk/SdkTimeline.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace reefbite::sdk {

double SdkTimeline::Now() {
    return engine::Time::Current().realtimeSinceStartup;
}

void SdkTimeline::At(double due, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back({due, seq_++, std::move(fn)});
}

bool SdkTimeline::PopDue(double now, bool all, Item& out) {
    std::lock_guard lock(mutex_);
    auto best = items_.end();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        // The tolerance absorbs rounding: work due at 0.5 still runs when the clock reads
        // 0.4999999999.
        if (!all && it->due > now + 1e-9) continue;
        if (best == items_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq))
            best = it;
    }
    if (best == items_.end()) return false;
    out = std::move(*best);
    items_.erase(best);
    return true;
}

void SdkTimeline::Tick() {
    // Read once, so work that reschedules itself a frame ahead waits for a later Tick.
    const double now = Now();
    Item item;
    // The lock is not held while work runs: work may schedule more, or join a worker that does.
    while (PopDue(now, false, item)) item.fn();
}

void SdkTimeline::RunAll() {
    // Loops until the list is empty, so work that always schedules more would never let this
    // return.
    Item item;
    while (PopDue(0, true, item)) item.fn();
}

size_t SdkTimeline::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace reefbite::sdk
