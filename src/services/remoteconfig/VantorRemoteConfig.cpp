/*
 * Fetches and activates remote values through an SDK service and answers typed reads by key,
 * giving the caller's default when no usable value is there. A finished fetch runs FetchComplete;
 * when the service reports success, FetchAndActivateAsync fetches, activates and then reloads the
 * key snapshot that gates the remote reads. The service pointer and the snapshot share one mutex,
 * held only to copy or swap them, so calls into the service run outside the lock. The Playfab
 * reads take their text from the playfabConfig map instead, but go through the same number and
 * JSON parsing.
 */
#include "services/remoteconfig/VantorRemoteConfig.h"

#include "engine/json/JsonParser.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <locale>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"

namespace reefbite {
namespace {

// 21600 seconds. FetchData passes this as the accepted cache age, FetchDataNow passes 0.
constexpr double CACHE_LIFETIME_SECONDS = 6 * 3600.0;

/// The whole of `text` as a finite number of type T, read the same in every locale (a '+' may lead);
/// nullopt for anything else: a fraction for an integer, trailing text, a value beyond T, "nan", "inf".
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T v{};
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts no leading '+', so it is stepped over here: "+5" reads as 5, while a lone
    // "+" leaves nothing and gives nullopt.
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    if constexpr (std::is_floating_point_v<T>) {
        // libc++ before 17 (the web build's) reads no float with from_chars: a stream in the C locale
        // reads the same decimal forms, whatever the machine's locale.
        std::istringstream in(std::string(first, last));
        in.imbue(std::locale::classic());
        in >> std::noskipws >> v;
        // With noskipws a leading space already fails the read, and the peek demands that nothing
        // follows the number, so " 1" and "1 " are both refused, as from_chars would refuse them.
        if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v)) return std::nullopt;
        return v;
    }
#endif
    // p is where the reading stopped. "1.5" as an int stops at the '.', so p is not last and the
    // result is nullopt; digits too large for T set ec instead.
    auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floats, so they have to be turned away separately.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

/// `text` read as a T, or `fallback` when there is no text or it holds no such number.
template <class T>
T NumberOr(const std::optional<std::string>& text, T fallback) {
    // T is deduced from the fallback alone, so the type of the caller's default decides whether
    // the text is read as an int or a float.
    return text ? ParseNumber<T>(*text).value_or(fallback) : fallback;
}

// Keeps a missing key apart from an empty text: only the first gives nullopt, so
// PlayfabStringConfig returns a stored "" as it is and not the default.
std::optional<std::string> PlayfabText(const std::string& key) {
    auto it = VantorRemoteConfig::playfabConfig.find(key);
    if (it == VantorRemoteConfig::playfabConfig.end()) return std::nullopt;
    return it->second;
}

struct State {
    std::mutex mutex;
    sdk::IRemoteConfigSdk* service = nullptr;
    // Never null: it starts as an empty set and is only ever replaced by another set, so
    // RemoteValueOf can dereference the snapshot unchecked.
    std::shared_ptr<const VantorRemoteConfig::KeySet> keys = std::make_shared<VantorRemoteConfig::KeySet>();
};
// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
State& S() {
    static State s;
    return s;
}
// The lock covers only the copying of the pointer. The service is not owned here, so it must stay
// alive for as long as a caller may still be using the copy.
sdk::IRemoteConfigSdk* Service() {
    std::lock_guard lock(S().mutex);
    return S().service;
}

}  // namespace

void VantorRemoteConfig::SetService(sdk::IRemoteConfigSdk* service) {
    std::lock_guard lock(S().mutex);
    S().service = service;
}

void VantorRemoteConfig::Reset() {
    {
        std::lock_guard lock(S().mutex);
        S().service = nullptr;
        // The set is replaced, not cleared, so a reader still holding the earlier snapshot keeps
        // it unchanged.
        S().keys = std::make_shared<KeySet>();
    }
    isInit = false;
    InitSuccess = false;
    playfabConfig.clear();
}

// The returned task fails only when there is no service. Otherwise it succeeds with true once
// FetchComplete has returned, even if the fetch was cancelled or faulted, and the activation
// started from there may still be running.
sdk::SdkTaskPtr<bool> VantorRemoteConfig::FetchData() {
    DebugLog("Fetching data...");
    auto done = sdk::SdkTask<bool>::Make();
    sdk::IRemoteConfigSdk* service = Service();
    if (!service) {
        done->Fail("no remote configuration service");
        return done;
    }
    service->FetchAsync(CACHE_LIFETIME_SECONDS)->ContinueWith([done](const sdk::SdkTaskPtr<bool>& fetch) {
        FetchComplete(fetch);
        done->Succeed(true);
    });
    return done;
}

void VantorRemoteConfig::FetchDataNow() {
    DebugLog("Fetching data Now...");
    if (sdk::IRemoteConfigSdk* service = Service())
        service->FetchAsync(0)->ContinueWith(
            [](const sdk::SdkTaskPtr<bool>& fetch) { FetchComplete(fetch); });
}

// The task's outcome is only logged here; what happens next depends on the status the service
// itself reports.
void VantorRemoteConfig::FetchComplete(const sdk::SdkTaskPtr<bool>& fetchTask) {
    if (fetchTask->IsCanceled())
        DebugLog("Fetch canceled.");
    else if (fetchTask->IsFaulted())
        DebugLog("Fetch encountered an error.");
    else
        DebugLog("Fetch completed successfully!");

    sdk::IRemoteConfigSdk* service = Service();
    if (!service) return;
    const sdk::ConfigInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success:
            FetchAndActivateAsync(fetchTask, info);
            break;
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + FormatMoment(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
    }
}

// info is taken by value because the nested continuations keep it until the activation has ended,
// long after the caller's copy is gone.
void VantorRemoteConfig::FetchAndActivateAsync(const sdk::SdkTaskPtr<bool>& fetchTask, sdk::ConfigInfo info) {
    sdk::IRemoteConfigSdk* service = Service();
    if (!service) return;
    // Each step continues wherever the service completes its task; a failed step ends the chain there.
    service->FetchAsync()->ContinueWith([fetchTask, info](const sdk::SdkTaskPtr<bool>& fetch) {
        if (fetch->IsFaulted() || fetch->IsCanceled()) return;
        // Asked for again, since Reset or SetService may have changed the pointer while the fetch
        // was running.
        sdk::IRemoteConfigSdk* svc = Service();
        if (!svc) return;
        svc->ActivateAsync()->ContinueWith([fetchTask, info](const sdk::SdkTaskPtr<bool>& activate) {
            if (activate->IsFaulted() || activate->IsCanceled()) return;
            // The keys are reloaded after the activation, and only if the first fetch, the one
            // handed to FetchComplete, also ended without fault or cancellation.
            if (!fetchTask->IsFaulted() && !fetchTask->IsCanceled()) ReloadFirebaseKeys();
            DebugLog("Remote data loaded and ready (last fetch time " + FormatMoment(info.fetchTimeMs) +
                     ").");
        });
    });
}

void VantorRemoteConfig::ReloadFirebaseKeys() {
    sdk::IRemoteConfigSdk* service = Service();
    if (!service) return;
    // Build the whole new set first, then swap it in: a reader never sees it half filled.
    auto keys = std::make_shared<KeySet>();
    for (auto& k : service->Keys()) keys->insert(k);
    std::lock_guard lock(S().mutex);
    // Only the pointer changes under the lock. The old set lives on until the last reader lets go
    // of its shared_ptr.
    S().keys = std::move(keys);
}

std::shared_ptr<const VantorRemoteConfig::KeySet> VantorRemoteConfig::firebaseRemoteKeys() {
    std::lock_guard lock(S().mutex);
    return S().keys;
}

// The snapshot is asked before the service: a key outside it gives nullopt even if the service
// could answer for it, so the caller's default is used.
std::optional<sdk::RemoteValue> VantorRemoteConfig::RemoteValueOf(const std::string& key) {
    if (!firebaseRemoteKeys()->count(key)) return std::nullopt;
    sdk::IRemoteConfigSdk* service = Service();
    if (!service) return std::nullopt;
    return service->GetValue(key);
}

std::optional<std::string> VantorRemoteConfig::RemoteText(const std::string& key) {
    auto v = RemoteValueOf(key);
    if (!v) return std::nullopt;
    return v->text;
}

// A delivered empty text counts as a value and is returned; the default stands in only for a key
// with no value.
std::string VantorRemoteConfig::GetStringConfig(const std::string& key, const std::string& defaultValue) {
    return RemoteText(key).value_or(defaultValue);
}

// The conversion is left to the SDK value's own BooleanValue, unlike PlayfabBoolConfig, which
// reads the text as an integer.
bool VantorRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
    auto v = RemoteValueOf(key);
    return v ? v->BooleanValue() : defaultValue;
}

float VantorRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
    return NumberOr(RemoteText(key), defaultValue);
}

int VantorRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
    return NumberOr(RemoteText(key), defaultValue);
}

std::string VantorRemoteConfig::PlayfabStringConfig(const std::string& key, const std::string& defaultValue) {
    return PlayfabText(key).value_or(defaultValue);
}

int VantorRemoteConfig::PlayfabIntConfig(const std::string& key, int defaultVal) {
    return NumberOr(PlayfabText(key), defaultVal);
}

float VantorRemoteConfig::PlayfabFloatConfig(const std::string& key, float defaultVal) {
    return NumberOr(PlayfabText(key), defaultVal);
}

// Only the number 1 is true: "1" gives true, "0" and "2" give false, and "true" is no integer, so
// it gives the default.
bool VantorRemoteConfig::PlayfabBoolConfig(const std::string& key, bool defaultVal) {
    auto t = PlayfabText(key);
    auto n = t ? ParseNumber<int>(*t) : std::nullopt;
    return n ? *n == 1 : defaultVal;
}

// Runs once until Reset clears isInit. It only sets the two flags and logs; it does not call the
// service.
void VantorRemoteConfig::RemoteConfigFirebaseInit() {
    if (isInit) return;
    isInit = true;
    InitSuccess = true;
    DebugLog("RemoteConfig configured and ready!");
}

// The task from SetDefaultsAsync is dropped, so nothing here waits for the defaults to be in place
// or learns whether that failed.
void VantorRemoteConfig::InitRemoteConfigDefaultData() {
    if (sdk::IRemoteConfigSdk* service = Service())
        (void)service->SetDefaultsAsync({{"config_test_string", "default local string"},
                                         {"config_test_int", "1"},
                                         {"config_test_float", "1.0"},
                                         {"config_test_bool", "false"}});
}

void VantorRemoteConfig::DebugLog(const std::string& s) {
    engine::Debug::Log(s);
}

std::string VantorRemoteConfig::FormatMoment(int64_t unixMs) {
    // Whole seconds, rounded down (also before the epoch), as the date of that second.
    const int64_t floored = unixMs / 1000 - (unixMs % 1000 < 0 ? 1 : 0);
    // Plain division rounds towards zero, hence the correction above: -1 ms gives 0 - 1 = -1,
    // which prints as 1969-12-31 23:59:59 UTC, while 1500 ms gives 1.
    const std::time_t seconds = static_cast<std::time_t>(floored);
    std::tm utc{};
    char buf[64];
    // When strftime returns 0 the contents of buf are unspecified, so the raw milliseconds are
    // written instead.
    if (!gmtime_r(&seconds, &utc) || std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0)
        return std::to_string(unixMs) + " ms after 1970-01-01 00:00:00 UTC";  // beyond any calendar year
    return buf;
}

// result is cleared first, so a missing or empty text leaves it empty. Such a text is not parsed
// and therefore logs no error.
bool VantorRemoteConfig::GetJsonConfig(const std::string& key, std::optional<engine::Json>& result) {
    result.reset();
    std::string text = RemoteText(key).value_or("");
    return !text.empty() && ParseJson(text, key, result);
}

bool VantorRemoteConfig::PlayfabJsonConfig(const std::string& key, std::optional<engine::Json>& result) {
    result.reset();
    auto it = playfabConfig.find(key);
    return it != playfabConfig.end() && !it->second.empty() && ParseJson(it->second, key, result);
}

// On a syntax error the log function is given the key and the parser's message, not the text
// itself.
bool VantorRemoteConfig::ParseJson(const std::string& text, const std::string& key,
                                   std::optional<engine::Json>& result) {
    engine::JsonSyntaxError error;
    result = engine::JsonParser::Parse(text, error);
    if (!result) LogJsonError(key, error.ToString());
    return result.has_value();
}

void VantorRemoteConfig::LogJsonError(const std::string& key, const std::string& what) {
    // The value is read into the engine's JSON value type, which the line names.
    engine::Debug::LogError("GetJsonConfig Json , key " + key + ", exception: " + what);
}

}  // namespace reefbite
