#include "sdk/desktop/DesktopAnalyticsSdk.h"

#include <filesystem>

#include "sdk/desktop/SettingsFile.h"

namespace reefbite::sdk {

DesktopAnalyticsSdk::DesktopAnalyticsSdk(const std::string& dataDir, SdkTimeline& timeline)
    : timeline_(timeline), file_((std::filesystem::path(dataDir) / "analytics.jsonl").string()) {
    const std::string path = (std::filesystem::path(dataDir) / "settings.json").string();
    const engine::Json settings = SettingsFile::Read(path);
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
    timeline_.After(dependencyCheckSeconds, [task, fails] {
        task->Succeed(fails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    });
    return task;
}

void DesktopAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    file_.Append("user_property", {{name, value}});
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name) {
    file_.Append(name, nlohmann::json::object());
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
    file_.Append(name, {{parameterName, value}});
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                                   const std::string& value) {
    file_.Append(name, {{parameterName, value}});
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    file_.Append(name, params);
}

}  // namespace reefbite::sdk
