#include "sdk/desktop/DesktopAttributionSdk.h"

#include <filesystem>

#include "sdk/Secret.h"

namespace reefbite::sdk {

DesktopAttributionSdk::DesktopAttributionSdk(const std::string& dataDir)
    : file_((std::filesystem::path(dataDir) / "attribution.jsonl").string()) {}

void DesktopAttributionSdk::Start() {
    file_.Append("sdk_start", {{"app_id", MaskSecret(appId_)},
                               {"dev_key", MaskSecret(devKey_)},
                               {"conversion_data", conversionData_}});
}

void DesktopAttributionSdk::SendEvent(const std::string& name,
                                      const std::map<std::string, std::string>& values) {
    nlohmann::json params = nlohmann::json::object();
    for (auto& [k, v] : values) params[k] = v;
    file_.Append(name, params);
}

void DesktopAttributionSdk::UpdateUninstallToken(const std::string& token) {
    file_.Append("uninstall_token", {{"token", MaskSecret(token)}});
}

}  // namespace reefbite::sdk
