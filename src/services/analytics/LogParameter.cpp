/*
 * Keeps one value in the field that matches its type tag, and uses that tag to pick what to hand
 * to the SDK or print.
 */
#include "services/analytics/LogParameter.h"

#include <sstream>

namespace reefbite {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Long:
            return "Long";
        case LogType::String:
            return "String";
        case LogType::Double:
            return "Double";
    }
    // Reached only by a number outside the enum, such as a cast from 3.
    return "Unknown";
}

// Each constructor sets one value field and the tag; the other fields keep their empty or zero
// defaults and mean nothing.
LogParameter::LogParameter(std::string name, std::string value)
    : ParameterName(std::move(name)), StringValue(std::move(value)), Type(LogType::String) {}
LogParameter::LogParameter(std::string name, int64_t value)
    : ParameterName(std::move(name)), LongValue(value), Type(LogType::Long) {}
LogParameter::LogParameter(std::string name, double value)
    : ParameterName(std::move(name)), DoubleValue(value), Type(LogType::Double) {}

std::optional<sdk::AnalyticsParameter> LogParameter::GetFirebaseParameter() const {
    switch (Type) {
        case LogType::Long:
            return sdk::AnalyticsParameter{ParameterName, LongValue};
        case LogType::String:
            return sdk::AnalyticsParameter{ParameterName, StringValue};
        case LogType::Double:
            return sdk::AnalyticsParameter{ParameterName, DoubleValue};
    }
    return std::nullopt;
}

// LogParameter("level", 12) gives "level Long 12". Doubles print with the stream's default six
// significant digits, so 1234567.0 appears as 1.23457e+06; the SDK parameter keeps the full value.
std::string LogParameter::ToString() const {
    std::ostringstream out;
    out << ParameterName << ' ' << LogTypeName(Type) << ' ';
    switch (Type) {
        case LogType::Long:
            out << LongValue;
            break;
        case LogType::String:
            out << StringValue;
            break;
        case LogType::Double:
            out << DoubleValue;
            break;
    }
    return out.str();
}

}  // namespace reefbite
