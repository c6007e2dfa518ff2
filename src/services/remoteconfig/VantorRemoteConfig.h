#pragma once
// The game's remote switches: fetched and activated once analytics has started, read with a default.
//
// How it works: the set of keys that the service delivered in its last activation is held as an
// immutable snapshot. Activation may finish on the service's thread; it builds a complete new set and
// swaps it in under a lock, so a read on the main thread sees either the old set or the new one, never a
// half-filled one. Until the first activation of the run the set is empty and every read gives the
// caller's default.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/json/Json.h"

#include "sdk/IRemoteConfigSdk.h"

namespace reefbite {

class VantorRemoteConfig {
public:
    using KeySet = std::unordered_set<std::string>;

    static inline bool isInit = false;
    /// Local values for the Playfab* reads; nothing in the game fills it.
    static inline std::map<std::string, std::string> playfabConfig;
    static inline bool InitSuccess = false;

    /// The service behind the reads (start-up sets it; null: every read gives its default).
    static void SetService(sdk::IRemoteConfigSdk* service);
    /// Back to the start-of-run state: no keys, no service (start-up and tests).
    static void Reset();

    /// Fetch accepting values cached for up to 6 hours, then FetchComplete; the task ends after it.
    static sdk::SdkTaskPtr<bool> FetchData();
    /// Fetch that always asks the server, then FetchComplete.
    static void FetchDataNow();
    static void FetchComplete(const sdk::SdkTaskPtr<bool>& fetchTask);
    static void FetchAndActivateAsync(const sdk::SdkTaskPtr<bool>& fetchTask, sdk::ConfigInfo info);
    /// Replaces the key set with the service's current keys.
    static void ReloadFirebaseKeys();
    /// The keys delivered in the last activation (a snapshot).
    static std::shared_ptr<const KeySet> firebaseRemoteKeys();

    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    /// Numbers are read from the whole text the same in every locale ('+' may lead); a text that is no
    /// finite number of the type ("1.5" for an int, "nan", "1e99" for a float) gives the default.
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);
    /// Parses the remote text of `key` as JSON (through the engine's reader, so a hostile value can
    /// neither nest without end nor be echoed); false (and result cleared) otherwise.
    static bool GetJsonConfig(const std::string& key, std::optional<engine::Json>& result);

    static std::string PlayfabStringConfig(const std::string& key, const std::string& defaultValue);
    static int PlayfabIntConfig(const std::string& key, int defaultVal);
    static float PlayfabFloatConfig(const std::string& key, float defaultVal);
    static bool PlayfabBoolConfig(const std::string& key, bool defaultVal);
    static bool PlayfabJsonConfig(const std::string& key, std::optional<engine::Json>& result);
    static bool GetVantorJsonConfig(const std::string& key, std::optional<engine::Json>& result) {
        return PlayfabJsonConfig(key, result);
    }

    static void RemoteConfigFirebaseInit();
    /// Hands the built-in test defaults to the service.
    static void InitRemoteConfigDefaultData();
    static void DebugLog(const std::string& s);
    /// A moment the service reports (unix ms) as the log writes it, a date and time in UTC:
    /// "2027-01-15 08:00:00 UTC", whatever the moment (the epoch included: it is what the service said).
    static std::string FormatMoment(int64_t unixMs);

private:
    /// The service's text of `key`, when the key was delivered.
    static std::optional<std::string> RemoteText(const std::string& key);
    static std::optional<sdk::RemoteValue> RemoteValueOf(const std::string& key);
    static bool ParseJson(const std::string& text, const std::string& key,
                          std::optional<engine::Json>& result);
    static void LogJsonError(const std::string& key, const std::string& what);
};

}  // namespace reefbite
