// The data directory's settings files (settings.json with its secrets, ads.json, remote_config.json)
// and remote values: parsed, read field by field as the stand-ins do, and written back as text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonParser.h"
#include "sdk/desktop/SettingsFile.h"
#include "services/AppConfig.h"

int reefbite_fuzz_settings(const uint8_t* data, size_t size);
int reefbite_fuzz_settings(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    engine::Debug::reportToStderr = false;
    using reefbite::sdk::SettingsFile;
    std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> problems;
    reefbite::AppConfig::LoadText(text, "settings.json", problems);
    // No message may quote a value of the file (they may be secrets); field names may appear.
    engine::JsonSyntaxError syntax;
    if (auto doc = engine::JsonParser::Parse(text, syntax); doc && doc->is_object()) {
        std::string names;
        for (const auto& [k, v] : doc->Members()) names += k + "\n";
        for (const auto& [k, v] : doc->Members()) {
            // A secret-like value: 12 or more letters and digits, both present (messages hold words).
            if (!v.is_string() || v.AsString().size() < 12 || names.find(v.AsString()) != std::string::npos)
                continue;
            bool letter = false, digit = false, plain = true;
            for (unsigned char ch : v.AsString()) {
                letter = letter || std::isalpha(ch);
                digit = digit || std::isdigit(ch);
                plain = plain && std::isalnum(ch);
            }
            if (!letter || !digit || !plain) continue;
            for (const std::string& p : problems)
                if (p.find(v.AsString()) != std::string::npos) std::abort();
        }
    }

    const engine::Json j = SettingsFile::Parse(text, "ads.json");
    for (const char* key : {"interstitial", "rewarded", "banner", "_fetch", "analytics"}) {
        const engine::Json* o = j.Find(key);
        if (!o || !o->is_object()) continue;
        (void)SettingsFile::Number(*o, "ads.json", key, "latencySeconds", 0.5, 0, 3600);
        (void)SettingsFile::Bool(*o, "ads.json", key, "dependencyCheckFails", false);
        (void)SettingsFile::Text(*o, "ads.json", key, "failure", "none");
    }
    for (const auto& [k, v] : j.Members()) {
        // A remote value as the stand-in hands it on, read back as the game's remote config does.
        std::string dumped = v.is_string() ? v.AsString() : v.Dump();
        engine::JsonSyntaxError err;
        if (!v.is_string() && !engine::JsonParser::Parse(dumped, err)) std::abort();  // Dump must re-read
    }
    return 0;
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_settings(data, size);
}
#endif
