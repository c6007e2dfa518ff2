#pragma once
// The desktop attribution SDK: its start and every in-app event become lines of attribution.jsonl in
// the data directory. The dev key, the app id and the uninstall token are secrets: the lines show them
// masked.
#include <string>

#include "sdk/IAttributionSdk.h"
#include "sdk/desktop/JsonLinesFile.h"

namespace reefbite::sdk {

class DesktopAttributionSdk : public IAttributionSdk {
public:
    explicit DesktopAttributionSdk(const std::string& dataDir);
    void SetAppId(const std::string& appId) override { appId_ = appId; }
    void SetDevKey(const std::string& devKey) override { devKey_ = devKey; }
    void SetConversionDataReporting(bool on) override { conversionData_ = on; }
    void Start() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void UpdateUninstallToken(const std::string& token) override;

private:
    JsonLinesFile file_;
    std::string appId_, devKey_;
    bool conversionData_ = false;
};

}  // namespace reefbite::sdk
