#pragma once
// The install-attribution SDK: configured with an app id and a dev key, then sent in-app events.
#include <map>
#include <string>

namespace reefbite::sdk {

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void SetDevKey(const std::string& devKey) = 0;
    virtual void SetConversionDataReporting(bool on) = 0;
    /// Starts the SDK with the settings given so far.
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    /// The messaging token used to track uninstalls.
    virtual void UpdateUninstallToken(const std::string& token) = 0;
};

}  // namespace reefbite::sdk
