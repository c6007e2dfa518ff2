/*
 * Writes the SDK start, in-app events and uninstall token updates as named entries with JSON
 * parameters to attribution.jsonl. Identifiers are kept whole in memory and masked only as an
 * entry is built.
 */
#include "sdk/desktop/DesktopAttributionSdk.h"

#include <filesystem>

#include "sdk/Secret.h"

namespace reefbite::sdk {

DesktopAttributionSdk::DesktopAttributionSdk(const std::string& dataDir)
    : file_((std::filesystem::path(dataDir) / "attribution.jsonl").string()) {}

// Logs the values held at this moment, so the app id, dev key and conversion flag must be set
// before this call to appear.
void DesktopAttributionSdk::Start() {
    file_.Append("sdk_start",
                 engine::Json::Object({{"app_id", engine::Json::String(MaskSecret(appId_))},
                                       {"dev_key", engine::Json::String(MaskSecret(devKey_))},
                                       {"conversion_data", engine::Json::Boolean(conversionData_)}}));
}

void DesktopAttributionSdk::SendEvent(const std::string& name,
                                      const std::map<std::string, std::string>& values) {
    engine::Json params = engine::Json::Object();
    for (const auto& [k, v] : values) params.Set(k, engine::Json::String(v));
    file_.Append(name, params);
}

void DesktopAttributionSdk::UpdateUninstallToken(const std::string& token) {
    file_.Append("uninstall_token",
                 engine::Json::Object({{"token", engine::Json::String(MaskSecret(token))}}));
}

}  // namespace reefbite::sdk
