/*
 * Reads a remote value's text as a boolean, and looks keys up through two layers, where an active
 * value hides the default of the same key.
 */
#include "sdk/IRemoteConfigSdk.h"

#include <algorithm>
#include <cctype>

namespace reefbite::sdk {

bool RemoteValue::BooleanValue() const {
    std::string t = text;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values.
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

std::vector<std::string> RemoteValueLayers::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : active) keys.push_back(k);
    // With active {a} and defaults {a, b} the result is a, b.
    for (auto& [k, v] : defaults)
        if (!active.count(k)) keys.push_back(k);
    return keys;
}

std::optional<RemoteValue> RemoteValueLayers::GetValue(const std::string& key) const {
    if (auto it = active.find(key); it != active.end()) return RemoteValue{it->second};
    if (auto it = defaults.find(key); it != defaults.end()) return RemoteValue{it->second};
    return std::nullopt;
}

}  // namespace reefbite::sdk
