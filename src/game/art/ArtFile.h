#pragma once
// One art description file of assets/art: named meshes built from shape lists, with shared
// "templates" (shape lists) and "palettes" (named colours a template's "$name" colours come from).
// An entry is a shape list, or {"template": name or [names], "palette": name, "shapes": [...]}.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

namespace reefbite {

class ArtFile {
public:
    /// Reads assets/<relativePath>; problems are logged and kept in errors().
    explicit ArtFile(const std::string& relativePath);

    /// Builds every entry of the object `section` ("items", "effects"), in name order.
    void BuildSection(const std::string& section);
    /// Builds one entry given by JSON; `path` names it in messages.
    bool BuildEntry(const nlohmann::json& entry, const std::string& path, engine::Mesh& out);

    const nlohmann::json& root() const { return root_; }
    const std::string& file() const { return file_; }
    const std::vector<std::string>& names() const { return names_; }
    const std::map<std::string, engine::Mesh>& meshes() const { return meshes_; }
    const std::string& errors() const { return errors_; }
    void Note(const std::string& e);

private:
    std::string file_;
    nlohmann::json root_;
    std::vector<std::string> names_;
    std::map<std::string, engine::Mesh> meshes_;
    std::string errors_;
};

}  // namespace reefbite
