/*
 * Loads a JSON settings text and hands out its fields one at a time, replacing whatever is
 * unusable with a default. Read fetches the file and passes its text to Parse, which yields an
 * object in every case, so the field readers can run on the result without a check. Problems from
 * all of them go through Report, whose memory of past messages is shared by the whole process.
 */
#include "sdk/desktop/SettingsFile.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/system/Assets.h"

namespace reefbite::sdk {

void SettingsFile::Report(const std::string& message) {
    // settings.json is read by the game's configuration and by the analytics stand-in: a broken file
    // is said once, not once per reader.
    // A run says a handful; the memory of them is bounded all the same (a process reading settings
    // texts without end, the fuzz target, would otherwise grow it forever).
    constexpr size_t REMEMBERED = 256;
    static std::mutex mutex;
    static std::set<std::string> said;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (said.count(message)) return;
        // The 257th distinct message empties the set and becomes its only entry, so an earlier
        // message may then be said again.
        if (said.size() >= REMEMBERED) said.clear();
        said.insert(message);
    }
    // Logging happens after the lock is released; the mutex covers only the set.
    engine::Debug::Report(message);
}

engine::Json SettingsFile::Read(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; it returns false and counts as
    // an absent file.
    if (!std::filesystem::exists(path, ec)) return engine::Json::Object();
    std::string why;
    auto text = engine::Assets::ReadFile(path, engine::JsonLimits{}.maxBytes, &why);
    if (!text) {
        Report(path + ": " + why + "; using the defaults");
        return engine::Json::Object();
    }
    return Parse(*text, path);
}

engine::Json SettingsFile::Parse(const std::string& text, const std::string& path) {
    std::vector<engine::JsonError> errors;
    std::optional<engine::Json> j;
    {
        engine::JsonReport report(path, errors);
        j = engine::JsonParseReported(text, report);
        if (j && !j->is_object()) report.Error("", "the top level must be an object");
    }
    // The dereference relies on the reader having recorded an error whenever it gives no value.
    if (errors.empty()) return *j;
    for (const engine::JsonError& e : errors) Report(e.ToString() + "; using the defaults");
    return engine::Json::Object();
}

double SettingsFile::Number(const engine::Json& obj, const std::string& path, const std::string& jsonPath,
                            const char* field, double def, double min, double max) {
    const engine::Json* it = obj.Find(field);
    if (!it) return def;
    // The two parts are joined as they are, so jsonPath must bring its own separator: "ads." and
    // "delay" give "ads.delay".
    const std::string where = path + ": " + jsonPath + field;
    if (!it->is_number()) {
        Report(where + " must be a number; using " + std::to_string(def));
        return def;
    }
    double v = it->AsDouble();
    // Both bounds are allowed values. A number outside them is not clamped: with a range of 0 to
    // 10 and a default of 5, 12 gives 5.
    if (v < min || v > max) {
        Report(where + " must be between " + std::to_string(min) + " and " + std::to_string(max) +
               "; using " + std::to_string(def));
        return def;
    }
    return v;
}

bool SettingsFile::Bool(const engine::Json& obj, const std::string& path, const std::string& jsonPath,
                        const char* field, bool def) {
    const engine::Json* it = obj.Find(field);
    if (!it) return def;
    if (!it->is_boolean()) {
        Report(path + ": " + jsonPath + field + " must be true or false; using " + (def ? "true" : "false"));
        return def;
    }
    return it->AsBool();
}

std::string SettingsFile::Text(const engine::Json& obj, const std::string& path, const std::string& jsonPath,
                               const char* field, const std::string& def) {
    const engine::Json* it = obj.Find(field);
    // Only an absent field falls back silently; an empty text in the file is returned as it is.
    if (!it) return def;
    if (!it->is_string()) {
        Report(path + ": " + jsonPath + field + " must be a text; using \"" + def + "\"");
        return def;
    }
    return it->AsString();
}

}  // namespace reefbite::sdk
