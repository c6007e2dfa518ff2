#pragma once
// Reading the stand-ins' JSON settings files from the data directory. A file that is absent gives the
// defaults; a file that does not parse, or a field of the wrong type or out of range, is reported with
// the file, the JSON path and the fix, and the default is used for it.
#include <string>

#include "engine/json/Json.h"

namespace reefbite::sdk {

class SettingsFile {
public:
    /// Reads `path` through the engine's JSON reader (comments allowed, sizes limited). Returns an empty
    /// object when absent or broken; a broken file is reported.
    static engine::Json Read(const std::string& path);
    /// The same for text already read (`path` names it in messages).
    static engine::Json Parse(const std::string& text, const std::string& path);
    static double Number(const engine::Json& obj, const std::string& path, const std::string& jsonPath,
                         const char* field, double def, double min, double max);
    static bool Bool(const engine::Json& obj, const std::string& path, const std::string& jsonPath,
                     const char* field, bool def);
    static std::string Text(const engine::Json& obj, const std::string& path, const std::string& jsonPath,
                            const char* field, const std::string& def);
    /// Writes a data-file problem where the player or designer sees it, whether or not the debug log is on;
    /// a message already written in this run is not written again.
    static void Report(const std::string& message);
};

}  // namespace reefbite::sdk
