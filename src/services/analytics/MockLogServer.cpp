/*
 * Formats each call as text and passes it to Write, which wraps it in a colour tag and logs it.
 * Nothing is queued, so calls made before InitComplete appear at once.
 */
#include "services/analytics/MockLogServer.h"

#include "engine/core/Log.h"

namespace reefbite {

void MockLogServer::Write(const std::string& text) {
    engine::Debug::Log("<color=#00FFA3>Mock log: " + text + "</color>");
}

void MockLogServer::LogEvent(const std::string& key) {
    Write("LogEvent " + key);
}
// Each parameter follows a bar with its type: "LogEvent level_up | level Long 12". The overloads
// below print name=value without a type, so the line shows which form was called.
void MockLogServer::LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) {
    std::string text = "LogEvent " + name;
    for (auto& p : parameters) text += " | " + p.ToString();
    Write(text);
}
void MockLogServer::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    Write("LogEvent " + name + " " + parameterName + "=" + std::to_string(parameterValue));
}
void MockLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                             const std::string& parameterValue) {
    Write("LogEvent " + name + " " + parameterName + "=" + parameterValue);
}
void MockLogServer::LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                             const std::string& param2, const std::string& value2) {
    Write("LogEvent " + name + " " + param1 + "=" + value1 + " " + param2 + "=" + value2);
}
void MockLogServer::LogScene(const std::string& sceneName) {
    Write("LogScene " + sceneName);
}
void MockLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    Write("SetUserProperty " + name + "=" + val);
}
// Only prints the result; a false does not silence later calls.
void MockLogServer::InitComplete(bool isComplete) {
    Write(std::string("InitComplete ") + (isComplete ? "True" : "False"));
}

}  // namespace reefbite
