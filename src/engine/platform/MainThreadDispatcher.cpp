/*
 * Queues callbacks under a lock until Drain runs them on the calling thread; posters find the
 * dispatcher through one unowned global pointer.
 */
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {
MainThreadDispatcher* gDispatcher = nullptr;
}

MainThreadDispatcher* MainThreadDispatcher::Current() {
    return gDispatcher;
}
void MainThreadDispatcher::SetCurrent(MainThreadDispatcher* d) {
    gDispatcher = d;
}

void MainThreadDispatcher::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // The callbacks run after the lock is let go, so one that calls Post does not deadlock on
        // the mutex.
        work.swap(queue_);
    }
    for (auto& fn : work)
        if (fn) fn();
    return static_cast<int>(work.size());
}

int MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

}  // namespace engine
