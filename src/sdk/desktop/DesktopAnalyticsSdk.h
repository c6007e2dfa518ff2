#pragma once
// The desktop analytics: every event and user property becomes one line of analytics.jsonl in the data
// directory. The dependency check answers after a short delay; settings.json's "analytics" object can
// make it slower or fail: {"analytics": {"dependencyCheckSeconds": 0.5, "dependencyCheckFails": false}}.
#include <string>

#include "sdk/IAnalyticsSdk.h"
#include "sdk/SdkTimeline.h"
#include "sdk/desktop/JsonLinesFile.h"

namespace reefbite::sdk {

class DesktopAnalyticsSdk : public IAnalyticsSdk {
public:
    DesktopAnalyticsSdk(const std::string& dataDir, SdkTimeline& timeline);

    SdkTaskPtr<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    double dependencyCheckSeconds = 0.5;
    bool dependencyCheckFails = false;

private:
    SdkTimeline& timeline_;
    JsonLinesFile file_;
};

}  // namespace reefbite::sdk
