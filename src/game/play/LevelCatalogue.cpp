#include "game/play/LevelCatalogue.h"

#include "game/play/LevelLoader.h"

namespace reefbite {

bool LevelCatalogue::Load(std::vector<LevelError>& errors, const std::string& relative) {
    errors.push_back({relative, "", "catalogue loading is not available yet"});
    return false;
}

bool LevelCatalogue::LoadFile(const std::string& path, std::vector<LevelError>& errors) {
    return Load(errors, path);
}

bool LevelCatalogue::Parse(const std::string&, const std::string& file, std::vector<LevelError>& errors,
                           const std::string& dir, bool dirIsPath) {
    levelDir = dir;
    levelDirIsPath = dirIsPath;
    errors.push_back({file, "", "catalogue loading is not available yet"});
    return false;
}

namespace {
template <class T>
const T* At(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

std::string LevelCatalogue::GetLevelName(int level) const {
    auto* n = At(levels, level);
    return n ? *n : std::string();
}
std::string LevelCatalogue::GetLoopLevelName(int level) const {
    auto* n = At(loopLevels, level);
    return n ? *n : std::string();
}
int LevelCatalogue::WrapLoopNewIndex(int level) const {
    int n = static_cast<int>(loopNewLevels.size());
    if (n == 0) return -1;
    int i = level % n;
    return i < 0 ? i + n : i;
}
std::string LevelCatalogue::GetLoopNewLevelName(int level) const {
    auto* n = At(loopNewLevels, WrapLoopNewIndex(level));
    return n ? *n : std::string();
}

const LevelData* LevelCatalogue::GetLevel(int level) {
    auto* n = At(levels, level);
    return n ? GetLevelFile(*n) : nullptr;
}
const LevelData* LevelCatalogue::GetLoopLevel(int level) {
    auto* n = At(loopLevels, level);
    return n ? GetLevelFile(*n) : nullptr;
}
const LevelData* LevelCatalogue::GetLoopNewLevel(int level) {
    auto* n = At(loopNewLevels, WrapLoopNewIndex(level));
    return n ? GetLevelFile(*n) : nullptr;
}

const BackgroundData* LevelCatalogue::GetHorizontalMap(int map) const { return At(horizontalMaps, map); }
const BackgroundData* LevelCatalogue::GetVerticalMap(int map) const { return At(verticalMaps, map); }
const std::string* LevelCatalogue::GetTrail(int trail) const { return At(trails, trail); }

const LevelData* LevelCatalogue::GetLevelFile(const std::string& name) {
    (void)name;
    return nullptr;
}

const std::vector<LevelError>& LevelCatalogue::GetLevelFileErrors(const std::string& name) const {
    static const std::vector<LevelError> none;
    auto it = cache.find(name);
    return it == cache.end() ? none : it->second.errors;
}

}  // namespace reefbite
