/*
 * Imitates remote configuration in stages: a successful fetch copies server into fetched_,
 * activation copies that into active_, and reads go to active_ and defaults_. A change to server
 * therefore shows only after both steps. Pending fetches form a queue, completed oldest first.
 */
#include "sdk/fake/FakeRemoteConfigSdk.h"

namespace reefbite::sdk {

SdkTaskPtr<bool> FakeRemoteConfigSdk::FetchAsync(double cacheExpirationSeconds) {
    auto task = SdkTask<bool>::Make();
    {
        std::lock_guard lock(mutex_);
        fetchCacheLifetimes.push_back(cacheExpirationSeconds);
        pending_.push_back(task);
    }
    // Called outside the lock because CompleteFetch takes it. With older fetches still pending,
    // the oldest completes and not the task made here.
    if (autoComplete) CompleteFetch(status == LastFetchStatus::Success);
    return task;
}

void FakeRemoteConfigSdk::CompleteFetch(bool success) {
    SdkTaskPtr<bool> task;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        task = pending_.front();
        pending_.erase(pending_.begin());
        info_.lastFetchStatus = success ? LastFetchStatus::Success : status;
        // A failure reports the reason the test has set, and leaves the fetched values and fetch
        // time of the last success in place.
        info_.lastFetchFailureReason = success ? FetchFailureReason::Invalid : failureReason;
        info_.throttledEndTimeMs = throttledEndTimeMs;
        if (success) {
            fetched_ = server;
            info_.fetchTimeMs = 1700000000000;
        }
    }
    // The task is settled after the lock is released, so whatever it runs can call back into this
    // object without a deadlock.
    if (success)
        task->Succeed(true);
    else
        task->Fail("fetch failed");
}

size_t FakeRemoteConfigSdk::pendingFetches() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

SdkTaskPtr<bool> FakeRemoteConfigSdk::ActivateAsync() {
    {
        std::lock_guard lock(mutex_);
        ++activations;
        // Before the first successful fetch this makes the active set empty, leaving the defaults.
        active_ = fetched_;
    }
    return SdkTask<bool>::Succeeded(true);
}

SdkTaskPtr<bool> FakeRemoteConfigSdk::SetDefaultsAsync(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
    return SdkTask<bool>::Succeeded(true);
}

std::vector<std::string> FakeRemoteConfigSdk::Keys() const {
    std::lock_guard lock(mutex_);
    return RemoteValueLayers{active_, defaults_}.Keys();
}

std::optional<RemoteValue> FakeRemoteConfigSdk::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return RemoteValueLayers{active_, defaults_}.GetValue(key);
}

ConfigInfo FakeRemoteConfigSdk::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

}  // namespace reefbite::sdk
