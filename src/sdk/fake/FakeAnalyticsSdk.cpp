/*
 * Records analytics calls in memory so that a test can inspect them afterwards. Every LogEvent
 * overload ends in the same list, in call order and stamped with the engine frame, while user
 * properties keep only their latest value.
 */
#include "sdk/fake/FakeAnalyticsSdk.h"

#include "engine/time/Time.h"

namespace reefbite::sdk {

SdkTaskPtr<DependencyStatus> FakeAnalyticsSdk::CheckAndFixDependenciesAsync() {
    ++dependencyChecks;
    // Each call makes a new task and drops this object's hold on the previous one, so a test that
    // needs an earlier task must keep its own pointer.
    dependencyCheck = SdkTask<DependencyStatus>::Make();
    return dependencyCheck;
}

void FakeAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties[name] = value;
}

void FakeAnalyticsSdk::LogEvent(const std::string& name) {
    events.push_back({name, {}, engine::Time::Current().frameCount});
}

void FakeAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
    events.push_back({name, {{parameterName, value}}, engine::Time::Current().frameCount});
}

void FakeAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& value) {
    events.push_back({name, {{parameterName, value}}, engine::Time::Current().frameCount});
}

void FakeAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    events.push_back({name, parameters, engine::Time::Current().frameCount});
}

std::vector<std::string> FakeAnalyticsSdk::names() const {
    std::vector<std::string> out;
    // Repeated names stay, in order of arrival.
    for (auto& e : events) out.push_back(e.name);
    return out;
}

}  // namespace reefbite::sdk
