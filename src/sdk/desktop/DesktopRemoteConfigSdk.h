#pragma once
// The desktop remote configuration service: values come from remote_config.json in the data directory,
// read on a worker thread by each fetch that the cache lifetime does not answer. The file's top-level
// keys are the values (booleans, numbers and texts are all kept as text); the object "_fetch" holds
// how the stand-in behaves:
//   {"isturnonads": true, "cappingtimeinter": 20,
//    "_fetch": {"latencySeconds": 0.5, "failure": "none" | "error" | "throttled",
//               "maxFetchesPerHour": 0 (no limit), "throttleSeconds": 3600}}
//
// How it works: when the fetch's latency has passed, the timeline reads the file on a worker thread
// and the main thread waits for it in that same frame (engine::Host::RunOnWorkerAndWait; in a
// browser, with no threads, the read runs on the main thread). The worker completes the fetch task,
// so continuations run on the worker thread (as with the real service), yet always in the frame they
// are due: a headless run gives the same result every time.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/IRemoteConfigSdk.h"
#include "sdk/SdkTimeline.h"

namespace reefbite::sdk {

class DesktopRemoteConfigSdk : public IRemoteConfigSdk {
public:
    /// The service's own cache lifetime, for fetches that name none.
    static constexpr double DEFAULT_CACHE_SECONDS = 12 * 3600.0;

    DesktopRemoteConfigSdk(const std::string& dataDir, SdkTimeline& timeline);
    ~DesktopRemoteConfigSdk() override;

    SdkTaskPtr<bool> FetchAsync(double cacheExpirationSeconds) override;
    SdkTaskPtr<bool> FetchAsync() override { return FetchAsync(DEFAULT_CACHE_SECONDS); }
    SdkTaskPtr<bool> ActivateAsync() override;
    SdkTaskPtr<bool> SetDefaultsAsync(const std::map<std::string, std::string>& defaults) override;
    std::vector<std::string> Keys() const override;
    std::optional<RemoteValue> GetValue(const std::string& key) const override;
    ConfigInfo Info() const override;

    /// Fetches that went to the file (not answered by the cache).
    int networkFetches() const;

private:
    struct FileResult {
        bool ok = false;
        FetchFailureReason reason = FetchFailureReason::Error;
        std::map<std::string, std::string> values;
        double latency = 0.5;
    };
    FileResult ReadFile() const;
    void Finish(const SdkTaskPtr<bool>& task, const FileResult& result, double now);

    std::string path_;
    SdkTimeline& timeline_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> fetched_, active_, defaults_;
    bool haveFetched_ = false;
    double lastFetchAt_ = 0;
    std::vector<double> networkFetchTimes_;
    ConfigInfo info_;
    double latency_ = 0.5;  // of the last read settings; used for the next worker's gate
};

}  // namespace reefbite::sdk
