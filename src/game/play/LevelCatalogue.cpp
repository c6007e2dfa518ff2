/*
 * Keeps the numbered lists of level files, backgrounds and trails, and loads level files on
 * demand. Load and LoadFile read the text and hand it to Parse, which stores the folder, empties
 * the cache and fills the lists. The lookups turn an index into a list entry, and the level
 * lookups pass its name to GetLevelFile, which reads the file once and caches either the level or
 * its errors. Until the lists are filled, index lookups find nothing.
 */
#include "game/play/LevelCatalogue.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/system/Assets.h"
#include "game/play/LevelLoader.h"

namespace reefbite {

bool LevelCatalogue::Load(std::vector<LevelError>& errors, const std::string& relative) {
    auto text = LevelLoader::ReadText(engine::Assets::Path(relative), errors);
    std::string dir = std::filesystem::path(relative).parent_path().string();
    if (!dir.empty()) dir += '/';
    // An unreadable file returns here, before Parse, so the lists, the cache and the folder stay
    // as they were.
    if (!text) return false;
    return Parse(*text, engine::Assets::Path(relative), errors, dir, false);
}

bool LevelCatalogue::LoadFile(const std::string& path, std::vector<LevelError>& errors) {
    auto text = LevelLoader::ReadText(path, errors);
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (!dir.empty()) dir += '/';
    if (!text) return false;
    return Parse(*text, path, errors, dir, true);
}

bool LevelCatalogue::Parse(const std::string& text, const std::string& file, std::vector<LevelError>& errors,
                           const std::string& dir, bool dirIsPath) {
    levelDir = dir;
    levelDirIsPath = dirIsPath;
    // Names are cached without their folder, so an old entry could stand for another file under
    // the new one. Clearing also ends the life of LevelData pointers handed out earlier.
    cache.clear();
    return LevelLoader::ParseCatalogue(text, file, *this, errors);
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
    // The remainder keeps the sign of level: with 5 entries, 7 gives 2, but -1 gives -1, which the
    // next line turns into 4.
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

const BackgroundData* LevelCatalogue::GetHorizontalMap(int map) const {
    return At(horizontalMaps, map);
}
const BackgroundData* LevelCatalogue::GetVerticalMap(int map) const {
    return At(verticalMaps, map);
}
const std::string* LevelCatalogue::GetTrail(int trail) const {
    return At(trails, trail);
}

const LevelData* LevelCatalogue::GetLevelFile(const std::string& name) {
    auto it = cache.find(name);
    if (it == cache.end()) {
        Entry entry;
        std::string where = levelDir + name;
        if (!LevelLoader::IsLevelFileName(name))
            entry.errors.push_back({where, "", "not a level file name (a relative path ending in .json)"});
        else
            entry.data = levelDirIsPath ? LevelLoader::LoadFile(where, entry.errors)
                                        : LevelLoader::LoadAsset(where, entry.errors);
        if (!entry.data) engine::Debug::LogError("Level file not used:\n" + FormatErrors(entry.errors));
        // Failures are stored as well, so a bad file is neither read nor logged again until the
        // next Parse.
        it = cache.emplace(name, std::move(entry)).first;
    }
    // Map entries do not move when others are added, so this pointer survives the loading of
    // further levels.
    return it->second.data ? &*it->second.data : nullptr;
}

const std::vector<LevelError>& LevelCatalogue::GetLevelFileErrors(const std::string& name) const {
    static const std::vector<LevelError> none;
    auto it = cache.find(name);
    return it == cache.end() ? none : it->second.errors;
}

}  // namespace reefbite
