#pragma once
// The remote configuration service: fetch (with a cache lifetime), activate, then read the keys and
// values of the last activation. Fetch and activation complete on the service's own threads; reads are
// safe from any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SdkTask.h"

namespace reefbite::sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMs = 0;  // unix ms
    int64_t fetchTimeMs = 0;         // unix ms of the last successful fetch
};

/// One remote value as the service holds it: its text, read in the service's ways.
struct RemoteValue {
    std::string text;
    /// The service's boolean reading: "1", "true", "t", "yes", "y", "on" (any case) are true.
    bool BooleanValue() const;
};

/// How a remote-config service answers reads: activated values first, then the in-app defaults.
struct RemoteValueLayers {
    const std::map<std::string, std::string>& active;
    const std::map<std::string, std::string>& defaults;
    /// Every key either layer has, active ones first.
    std::vector<std::string> Keys() const;
    std::optional<RemoteValue> GetValue(const std::string& key) const;
};

class IRemoteConfigSdk {
public:
    virtual ~IRemoteConfigSdk() = default;
    /// Fetches unless cached values younger than `cacheExpirationSeconds` are at hand.
    virtual SdkTaskPtr<bool> FetchAsync(double cacheExpirationSeconds) = 0;
    /// Fetches with the service's default cache lifetime.
    virtual SdkTaskPtr<bool> FetchAsync() = 0;
    /// Makes the last fetched values the active ones.
    virtual SdkTaskPtr<bool> ActivateAsync() = 0;
    virtual SdkTaskPtr<bool> SetDefaultsAsync(const std::map<std::string, std::string>& defaults) = 0;
    /// Keys of the active values (defaults included).
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::optional<RemoteValue> GetValue(const std::string& key) const = 0;
    virtual ConfigInfo Info() const = 0;
};

}  // namespace reefbite::sdk
