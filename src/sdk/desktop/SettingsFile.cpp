#include "sdk/desktop/SettingsFile.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace reefbite::sdk {

void SettingsFile::Report(const std::string& message) {
    if (engine::Debug::logEnabled)
        engine::Debug::LogError(message);
    else
        std::fprintf(stderr, "reefbite: %s\n", message.c_str());
}

nlohmann::json SettingsFile::Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    try {
        nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
        if (j.is_object()) return j;
        Report(path + ": the top level must be an object; using the defaults");
    } catch (const std::exception& e) {
        Report(path + ": not valid JSON (" + e.what() + "); using the defaults");
    }
    return nlohmann::json::object();
}

double SettingsFile::Number(const nlohmann::json& obj, const std::string& path, const std::string& jsonPath,
                            const char* field, double def, double min, double max) {
    auto it = obj.find(field);
    if (it == obj.end()) return def;
    const std::string where = path + ": " + jsonPath + field;
    if (!it->is_number()) {
        Report(where + " must be a number; using " + std::to_string(def));
        return def;
    }
    double v = it->get<double>();
    if (v < min || v > max) {
        Report(where + " must be between " + std::to_string(min) + " and " + std::to_string(max) + "; using " +
               std::to_string(def));
        return def;
    }
    return v;
}

bool SettingsFile::Bool(const nlohmann::json& obj, const std::string& path, const std::string& jsonPath,
                        const char* field, bool def) {
    auto it = obj.find(field);
    if (it == obj.end()) return def;
    if (!it->is_boolean()) {
        Report(path + ": " + jsonPath + field + " must be true or false; using " + (def ? "true" : "false"));
        return def;
    }
    return it->get<bool>();
}

std::string SettingsFile::Text(const nlohmann::json& obj, const std::string& path, const std::string& jsonPath,
                               const char* field, const std::string& def) {
    auto it = obj.find(field);
    if (it == obj.end()) return def;
    if (!it->is_string()) {
        Report(path + ": " + jsonPath + field + " must be a text; using \"" + def + "\"");
        return def;
    }
    return it->get<std::string>();
}

}  // namespace reefbite::sdk
