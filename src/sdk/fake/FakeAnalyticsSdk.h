#pragma once
// Scriptable analytics, attribution, messaging and remote-config SDKs for tests: they record every
// call, and the test decides when and how their tasks complete.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/IAnalyticsSdk.h"

namespace reefbite::sdk {

class FakeAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        long long frame;  // engine frame in which it arrived
    };

    SdkTaskPtr<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<std::string> names() const;
    std::vector<Event> events;
    std::map<std::string, std::string> userProperties;
    /// The last dependency check asked for (null before).
    SdkTaskPtr<DependencyStatus> dependencyCheck;
    int dependencyChecks = 0;
};

}  // namespace reefbite::sdk
