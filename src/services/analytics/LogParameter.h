#pragma once
// One analytics parameter: a name with a 64-bit integer, a text or a double value.
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/IAnalyticsSdk.h"

namespace reefbite {

enum class LogType { Long = 0, String = 1, Double = 2 };
const char* LogTypeName(LogType type);

class LogParameter {
public:
    LogParameter(std::string name, std::string value);
    LogParameter(std::string name, const char* value) : LogParameter(std::move(name), std::string(value)) {}
    LogParameter(std::string name, int64_t value);
    LogParameter(std::string name, int value) : LogParameter(std::move(name), static_cast<int64_t>(value)) {}
    LogParameter(std::string name, double value);
    LogParameter(std::string name, float value) : LogParameter(std::move(name), static_cast<double>(value)) {}

    const std::string ParameterName;
    const std::string StringValue;
    const int64_t LongValue = 0;
    const double DoubleValue = 0;
    const LogType Type;

    /// The analytics SDK's parameter object (none for an unknown type).
    std::optional<sdk::AnalyticsParameter> GetFirebaseParameter() const;
    /// "name Type value".
    std::string ToString() const;
};

}  // namespace reefbite
