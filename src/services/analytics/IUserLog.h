#pragma once
// The one interface through which all analytics traffic of the game goes.
#include <string>
#include <vector>

#include "services/analytics/LogParameter.h"

namespace reefbite {

/// Which analytics back ends the log server fans out to (flags).
enum class ServerType { Debug = 1, Firebase = 2 };

class IUserLog {
public:
    virtual ~IUserLog() = default;
    virtual void LogEvent(const std::string& key) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                          const std::string& param2, const std::string& value2) = 0;
    virtual void LogScene(const std::string& sceneName) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& val) = 0;
    /// The analytics service reports whether its start-up succeeded.
    virtual void InitComplete(bool isComplete) = 0;
};

}  // namespace reefbite
