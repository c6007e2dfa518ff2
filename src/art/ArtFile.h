#pragma once
// One art description file of assets/art: named meshes built from shape lists, with shared
// "templates" (shape lists) and "palettes" (named colours a template's "$name" colours come from).
// An entry is a shape list, or {"template": name or [names], "palette": name or {colours},
// "shapes": [...]}. The file is read by the engine's JSON reader; every problem names the file, the
// field and the reason, goes to the error log and is kept in problems().
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/render/Mesh.h"

namespace engine {
class JsonObject;
class JsonReport;
struct JsonError;
}  // namespace engine

namespace reefbite {

class ArtFile {
public:
    /// Reads assets/<relativePath>; a file that is missing or no JSON object reads as an empty one.
    explicit ArtFile(const std::string& relativePath);
    ~ArtFile();
    ArtFile(const ArtFile&) = delete;
    ArtFile& operator=(const ArtFile&) = delete;

    /// Builds every entry of the object `section` ("items", "effects"), in name order.
    void BuildSection(const std::string& section);
    /// Builds one entry (a shape list or an entry object); `path` names it in messages.
    bool BuildEntry(const engine::Json& entry, const std::string& path, engine::Mesh& out);
    /// Builds an entry object whose own other fields the caller reads (a hat's "name").
    bool BuildEntry(engine::JsonObject& entry, engine::Mesh& out);

    const engine::Json& root() const { return root_; }
    /// False when the file is missing, unreadable or no JSON object (reported once, at reading).
    bool readable() const { return readable_; }
    const std::string& file() const { return file_; }
    const std::vector<std::string>& names() const { return names_; }
    const std::map<std::string, engine::Mesh>& meshes() const { return meshes_; }
    /// Where readers of the file's other sections report their problems.
    engine::JsonReport& report() { return *report_; }
    /// Writes the problems reported since the last call to the error log (each method above does).
    void LogProblems();
    const std::vector<engine::JsonError>& problems() const { return problems_; }

private:
    std::string file_;
    engine::Json root_;
    std::vector<std::string> names_;
    std::map<std::string, engine::Mesh> meshes_;
    std::vector<engine::JsonError> problems_;
    std::unique_ptr<engine::JsonReport> report_;
    size_t logged_ = 0;
    bool readable_ = false;
};

}  // namespace reefbite
