/*
 * Passes each analytics call to file_, which is bound to analytics.jsonl in the data directory,
 * and plays out the dependency check on the timeline. The LogEvent overloads differ only in how
 * they build the JSON parameters before the same Append. Nothing here holds events back until the
 * dependency check has completed, so that order is up to the caller.
 */
#include "sdk/desktop/DesktopAnalyticsSdk.h"

#include <filesystem>

#include "sdk/desktop/SettingsFile.h"

namespace reefbite::sdk {

DesktopAnalyticsSdk::DesktopAnalyticsSdk(const std::string& dataDir, SdkTimeline& timeline)
    : timeline_(timeline), file_((std::filesystem::path(dataDir) / "analytics.jsonl").string()) {
    const std::string path = (std::filesystem::path(dataDir) / "settings.json").string();
    const engine::Json settings = SettingsFile::Read(path);
    // Without an "analytics" object, both check settings keep the values they started with.
    if (const engine::Json* it = settings.Find("analytics"); it && it->is_object()) {
        dependencyCheckSeconds = SettingsFile::Number(*it, path, "analytics.", "dependencyCheckSeconds",
                                                      dependencyCheckSeconds, 0, 3600);
        dependencyCheckFails =
            SettingsFile::Bool(*it, path, "analytics.", "dependencyCheckFails", dependencyCheckFails);
    }
}

SdkTaskPtr<DependencyStatus> DesktopAnalyticsSdk::CheckAndFixDependenciesAsync() {
    auto task = SdkTask<DependencyStatus>::Make();
    const bool fails = dependencyCheckFails;
    // Captures the task and a copy of the flag rather than this, so changing dependencyCheckFails
    // later leaves a running check alone.
    timeline_.After(dependencyCheckSeconds, [task, fails] {
        // A failed check still succeeds as a task: callers must look at Result(), since
        // IsFaulted() stays false.
        task->Succeed(fails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    });
    return task;
}

void DesktopAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    // Goes to the same file as the events, under the fixed name user_property.
    file_.Append("user_property", engine::Json::Object({{name, engine::Json::String(value)}}));
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name) {
    file_.Append(name, engine::Json::Object());
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
    file_.Append(name, engine::Json::Object({{parameterName, engine::Json::Integer(value)}}));
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                                   const std::string& value) {
    file_.Append(name, engine::Json::Object({{parameterName, engine::Json::String(value)}}));
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    engine::Json params = engine::Json::Object();
    for (const AnalyticsParameter& p : parameters) {
        // The type held in the variant picks the JSON kind, so an int64_t 3 goes out through
        // Integer and a double 3.0 through Number.
        if (const auto* i = std::get_if<int64_t>(&p.value))
            params.Set(p.name, engine::Json::Integer(*i));
        else if (const auto* d = std::get_if<double>(&p.value))
            params.Set(p.name, engine::Json::Number(*d));
        else
            params.Set(p.name, engine::Json::String(std::get<std::string>(p.value)));
    }
    file_.Append(name, params);
}

}  // namespace reefbite::sdk
