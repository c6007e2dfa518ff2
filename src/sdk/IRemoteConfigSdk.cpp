#include "sdk/IRemoteConfigSdk.h"

#include <algorithm>
#include <cctype>

namespace reefbite::sdk {

bool RemoteValue::BooleanValue() const {
    std::string t = text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

}  // namespace reefbite::sdk
