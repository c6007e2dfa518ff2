/*
 * Implements the whole logging interface without any fields, so instances are interchangeable and
 * need no set-up before the first call.
 */
#pragma once
// A debug back end that writes each call as one line to the debug log.
#include "services/analytics/IUserLog.h"

namespace reefbite {

class MockLogServer : public IUserLog {
public:
    void LogEvent(const std::string& key) override;
    void LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                  const std::string& param2, const std::string& value2) override;
    void LogScene(const std::string& sceneName) override;
    void SetUserProperty(const std::string& name, const std::string& val) override;
    // Changes no state here, unlike in FirebaseLogServer, where it opens the way to the SDK.
    void InitComplete(bool isComplete) override;

private:
    // Static because it depends on no instance; the overrides all end here, so the line format is
    // changed in one place.
    static void Write(const std::string& text);
};

}  // namespace reefbite
