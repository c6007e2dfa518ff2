#include "game/play/LevelLoader.h"

namespace reefbite {

bool LevelLoader::Parse(const std::string&, const std::string& file, LevelData& out, std::vector<LevelError>& errors) {
    out.file = file;
    errors.push_back({file, "", "level loading is not available yet"});
    return false;
}

std::optional<LevelData> LevelLoader::LoadAsset(const std::string& relative, std::vector<LevelError>& errors) {
    LevelData d;
    if (!Parse("", relative, d, errors)) return std::nullopt;
    return d;
}

std::optional<LevelData> LevelLoader::LoadFile(const std::string& path, std::vector<LevelError>& errors) {
    return LoadAsset(path, errors);
}

}  // namespace reefbite
