#pragma once
// The analytics SDK: a dependency check that must succeed before use, events with typed parameters and
// user properties.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sdk/SdkTask.h"

namespace reefbite::sdk {

/// One event parameter: a name with an integer, text or floating-point value.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

enum class DependencyStatus { Available, UnavailableOther };

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual SdkTaskPtr<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace reefbite::sdk
