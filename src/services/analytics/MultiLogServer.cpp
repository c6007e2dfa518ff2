/*
 * Forwards each call through ForEach with a small lambda that repeats the same overload on one
 * back end. No call is stored or altered here; any waiting for start-up is left to the back ends.
 */
#include "services/analytics/MultiLogServer.h"

namespace reefbite {

void MultiLogServer::LogEvent(const std::string& key) {
    // Capturing by reference is enough because ForEach finishes before this method returns. A back
    // end that defers its work must copy the arguments itself, as FirebaseLogServer does.
    ForEach([&](IUserLog& s) { s.LogEvent(key); });
}
void MultiLogServer::LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) {
    ForEach([&](IUserLog& s) { s.LogEvent(name, parameters); });
}
void MultiLogServer::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    ForEach([&](IUserLog& s) { s.LogEvent(name, parameterName, parameterValue); });
}
void MultiLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    ForEach([&](IUserLog& s) { s.LogEvent(name, parameterName, parameterValue); });
}
void MultiLogServer::LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                              const std::string& param2, const std::string& value2) {
    ForEach([&](IUserLog& s) { s.LogEvent(name, param1, value1, param2, value2); });
}
void MultiLogServer::LogScene(const std::string& sceneName) {
    ForEach([&](IUserLog& s) { s.LogScene(sceneName); });
}
void MultiLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    ForEach([&](IUserLog& s) { s.SetUserProperty(name, val); });
}
// Every back end reacts in its own way: FirebaseLogServer may release its queue, MockLogServer
// prints a line.
void MultiLogServer::InitComplete(bool isComplete) {
    ForEach([&](IUserLog& s) { s.InitComplete(isComplete); });
}

}  // namespace reefbite
