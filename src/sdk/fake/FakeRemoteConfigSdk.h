#pragma once
// A scriptable remote configuration service for tests: `server` holds what a fetch delivers; fetches
// complete when the test says so (or at once with `autoComplete`), and the test sets the fetch status.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/IRemoteConfigSdk.h"

namespace reefbite::sdk {

class FakeRemoteConfigSdk : public IRemoteConfigSdk {
public:
    SdkTaskPtr<bool> FetchAsync(double cacheExpirationSeconds) override;
    SdkTaskPtr<bool> FetchAsync() override { return FetchAsync(-1); }
    SdkTaskPtr<bool> ActivateAsync() override;
    SdkTaskPtr<bool> SetDefaultsAsync(const std::map<std::string, std::string>& defaults) override;
    std::vector<std::string> Keys() const override;
    std::optional<RemoteValue> GetValue(const std::string& key) const override;
    ConfigInfo Info() const override;

    /// Completes the oldest pending fetch: success copies `server` into the fetched set.
    void CompleteFetch(bool success = true);
    size_t pendingFetches() const;

    std::map<std::string, std::string> server;
    /// Fetches complete inside FetchAsync.
    bool autoComplete = true;
    /// What the next completed fetch reports as the last fetch status.
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMs = 0;
    std::vector<double> fetchCacheLifetimes;
    int activations = 0;

private:
    mutable std::mutex mutex_;
    std::vector<SdkTaskPtr<bool>> pending_;
    std::map<std::string, std::string> fetched_, active_, defaults_;
    ConfigInfo info_;
};

}  // namespace reefbite::sdk
