/*
 * Serves remote values in three layers: a fetch fills the fetched set from a JSON file, activation
 * copies it over the active set, and lookups see only the active values and the defaults. A fetch
 * is answered from the cache, refused as throttled, or sent to the file after a latency; a step
 * queued on the timeline completes its task. One mutex guards the values and the fetch state. It
 * is released before a fetch task completes, because continuations may call back into this object
 * and the mutex is not recursive.
 */
#include "sdk/desktop/DesktopRemoteConfigSdk.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/json/JsonReader.h"
#include "engine/platform/Host.h"
#include "sdk/desktop/SettingsFile.h"

namespace reefbite::sdk {
namespace {

int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Strings are taken as they are, since dumping them as JSON would add quotes.
std::string AsText(const engine::Json& v) {
    if (v.is_string()) return v.AsString();
    return v.Dump();  // true, 20, 1.5, {...}
}

}  // namespace

DesktopRemoteConfigSdk::DesktopRemoteConfigSdk(const std::string& dataDir, SdkTimeline& timeline)
    : path_((std::filesystem::path(dataDir) / "remote_config.json").string()), timeline_(timeline) {
    // Read up front so that the first fetch already waits the configured latency. The values read
    // here are dropped; they come in only through a fetch.
    latency_ = ReadFile().latency;
}

DesktopRemoteConfigSdk::~DesktopRemoteConfigSdk() = default;

// Works on a local result and touches no guarded member, so it needs no lock. The result starts as
// a plain error, and each early return keeps that unless it sets ok or another reason.
DesktopRemoteConfigSdk::FileResult DesktopRemoteConfigSdk::ReadFile() const {
    FileResult r;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        r.ok = true;  // a service with no values configured answers with none
        return r;
    }
    std::vector<engine::JsonError> errors;
    std::optional<engine::Json> doc;
    {
        engine::JsonReport report(path_, errors);
        doc = engine::JsonLoadFile(path_, report);
    }
    if (!doc) {
        // The parse errors are collected first and reported here, each with its consequence for
        // the fetch.
        for (const engine::JsonError& e : errors) SettingsFile::Report(e.ToString() + "; the fetch fails");
        return r;
    }
    const engine::Json& j = *doc;
    if (!j.is_object()) {
        SettingsFile::Report(path_ + ": the top level must be an object of remote values; the fetch fails");
        return r;
    }
    engine::Json fetch = engine::Json::Object();
    if (const engine::Json* it = j.Find("_fetch")) {
        if (it->is_object())
            fetch = *it;
        else
            SettingsFile::Report(path_ + ": _fetch must be an object; using the defaults");
    }
    // Read before the failure switch, so a simulated failure still carries the configured latency
    // to the next fetch.
    r.latency = SettingsFile::Number(fetch, path_, "_fetch.", "latencySeconds", 0.5, 0, 600);
    const std::string failure = SettingsFile::Text(fetch, path_, "_fetch.", "failure", "none");
    if (failure == "error") return r;
    if (failure == "throttled") {
        r.reason = FetchFailureReason::Throttled;
        return r;
    }
    if (failure != "none")
        SettingsFile::Report(path_ +
                             ": _fetch.failure must be \"none\", \"error\" or \"throttled\"; using \"none\"");
    // Keys that begin with an underscore are settings, not values: with "_fetch" and
    // "cappingtimeinter": 20 in the file, only cappingtimeinter is kept, as the text 20.
    for (const auto& [k, v] : j.Members())
        if (!k.empty() && k[0] != '_') r.values[k] = AsText(v);
    r.ok = true;
    return r;
}

SdkTaskPtr<bool> DesktopRemoteConfigSdk::FetchAsync(double cacheExpirationSeconds) {
    auto task = SdkTask<bool>::Make();
    const double now = SdkTimeline::Now();
    std::lock_guard lock(mutex_);
    // Info() shows Pending from here until the queued answer runs, for cached and throttled
    // fetches too.
    info_.lastFetchStatus = LastFetchStatus::Pending;

    // The age counts from the last successful answer. With a lifetime of 60, a fetch 59 seconds
    // later is cached and one at 60 goes on; a lifetime of 0 always goes on.
    if (haveFetched_ && now - lastFetchAt_ < cacheExpirationSeconds) {
        // Young enough: answered from the cache, in the next tick.
        timeline_.At(now, [this, task] {
            {
                std::lock_guard l(mutex_);
                info_.lastFetchStatus = LastFetchStatus::Success;
            }
            task->Succeed(true);
        });
        return task;
    }

    // Throttling is decided from the settings read by the last fetch.
    const engine::Json settings = SettingsFile::Read(path_);
    const engine::Json* fetchField = settings.Find("_fetch");
    const engine::Json fetch = fetchField && fetchField->is_object() ? *fetchField : engine::Json::Object();
    const double perHour = SettingsFile::Number(fetch, path_, "_fetch.", "maxFetchesPerHour", 0, 0, 1e6);
    const double throttleSeconds =
        SettingsFile::Number(fetch, path_, "_fetch.", "throttleSeconds", 3600, 0, 86400);
    // Keeps only the starts of the last 3600 seconds, which makes the limit a sliding hour.
    networkFetchTimes_.erase(std::remove_if(networkFetchTimes_.begin(), networkFetchTimes_.end(),
                                            [&](double t) { return now - t >= 3600; }),
                             networkFetchTimes_.end());
    // With a limit of 2, two starts within the hour let no third one through. A limit of 0
    // switches the check off.
    if (perHour > 0 && networkFetchTimes_.size() >= static_cast<size_t>(perHour)) {
        // Wall-clock milliseconds, unlike the timeline's seconds: the default 3600 seconds puts
        // the end 3600000 ms ahead.
        const int64_t until = WallMs() + static_cast<int64_t>(throttleSeconds * 1000);
        timeline_.At(now, [this, task, until] {
            {
                std::lock_guard l(mutex_);
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                info_.throttledEndTimeMs = until;
            }
            task->Fail("throttled");
        });
        return task;
    }
    // Counted at the start, so a fetch that later fails uses up the hourly limit too. Cached and
    // throttled ones are not counted.
    networkFetchTimes_.push_back(now);

    // The answer comes on the service's own thread, and the fetch and everything it continues with
    // end in this frame.
    timeline_.At(now + latency_, [this, task] {
        // The task can be captured by reference because this call does not return before the
        // worker is done.
        engine::Host::RunOnWorkerAndWait([this, &task] {
            FileResult r = ReadFile();
            Finish(task, r, SdkTimeline::Now());
        });
    });
    return task;
}

// Stores the outcome under the lock, then completes the task outside it. A failure leaves the
// fetched values and the time of the last success alone, so an earlier success can still answer
// from the cache.
void DesktopRemoteConfigSdk::Finish(const SdkTaskPtr<bool>& task, const FileResult& r, double now) {
    {
        std::lock_guard lock(mutex_);
        latency_ = r.latency;
        if (r.ok) {
            fetched_ = r.values;
            haveFetched_ = true;
            lastFetchAt_ = now;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTimeMs = WallMs();
        } else {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = r.reason;
            if (r.reason == FetchFailureReason::Throttled) info_.throttledEndTimeMs = WallMs() + 3600 * 1000;
        }
    }
    if (r.ok)
        task->Succeed(true);
    else
        task->Fail(r.reason == FetchFailureReason::Throttled ? "throttled" : "fetch error");
}

SdkTaskPtr<bool> DesktopRemoteConfigSdk::ActivateAsync() {
    bool changed;
    {
        std::lock_guard lock(mutex_);
        // The result tells whether the active values differ from before: activating twice with no
        // new fetch in between gives false the second time.
        changed = active_ != fetched_;
        active_ = fetched_;
    }
    return SdkTask<bool>::Succeeded(changed);
}

SdkTaskPtr<bool> DesktopRemoteConfigSdk::SetDefaultsAsync(
    const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    // Replaces the whole set; defaults from an earlier call are not merged in.
    defaults_ = defaults;
    return SdkTask<bool>::Succeeded(true);
}

std::vector<std::string> DesktopRemoteConfigSdk::Keys() const {
    std::lock_guard lock(mutex_);
    return RemoteValueLayers{active_, defaults_}.Keys();
}

std::optional<RemoteValue> DesktopRemoteConfigSdk::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // Built from the active set, so fetched values stay unseen until ActivateAsync().
    return RemoteValueLayers{active_, defaults_}.GetValue(key);
}

ConfigInfo DesktopRemoteConfigSdk::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

int DesktopRemoteConfigSdk::networkFetches() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(networkFetchTimes_.size());
}

}  // namespace reefbite::sdk
