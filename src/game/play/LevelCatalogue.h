#pragma once
// The level catalogue, assets/levels/catalogue.json: the numbered levels, the loop levels, the survival
// (loop-new) levels, the background lists of the map themes and the trails, in order. Level files are
// read on first use and kept; a file that fails to load is reported once and then reads as missing.
//
// Lookups follow the game's rules: an index outside a list yields nothing, except GetLoopNewLevel which
// wraps its index by the list's length, and GetTrail which also yields nothing out of range (a fish
// with an unknown trail simply has none).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class LevelCatalogue {
public:
    /// File names of level files, relative to assets/levels/.
    std::vector<std::string> levels;
    std::vector<std::string> loopLevels;
    std::vector<std::string> loopNewLevels;
    /// Backgrounds by map theme.
    std::vector<BackgroundData> horizontalMaps;
    std::vector<BackgroundData> verticalMaps;
    /// Trail names by trail index.
    std::vector<std::string> trails;

    /// Reads the catalogue asset (default "levels/catalogue.json"), replacing the lists and the cache;
    /// its level files are then read as assets beside it. Returns false with every problem in `errors`
    /// when the file is missing or malformed (the lists are then filled as far as the file allows).
    bool Load(std::vector<LevelError>& errors, const std::string& relative = "levels/catalogue.json");
    /// Reads a catalogue file outside the assets (levelcheck); its level files are read from its folder.
    bool LoadFile(const std::string& path, std::vector<LevelError>& errors);
    /// Parses catalogue text (named `file` in messages). Level files are then looked up as assets under
    /// `levelDir` ("levels/") or, when `levelDirIsPath`, as files in that folder.
    bool Parse(const std::string& text, const std::string& file, std::vector<LevelError>& errors,
               const std::string& levelDir = "levels/", bool levelDirIsPath = false);

    /// The numbered level `level` (0..levels.size()-1), or null.
    const LevelData* GetLevel(int level);
    /// The loop level at loop index `level`, or null.
    const LevelData* GetLoopLevel(int level);
    /// The survival level for `level`, wrapped by the list's length; null when the list is empty.
    const LevelData* GetLoopNewLevel(int level);
    /// File name behind each lookup (empty when out of range), for messages and tools.
    std::string GetLevelName(int level) const;
    std::string GetLoopLevelName(int level) const;
    std::string GetLoopNewLevelName(int level) const;
    /// Index that GetLoopNewLevel uses for `level`, -1 when the list is empty.
    int WrapLoopNewIndex(int level) const;

    const BackgroundData* GetHorizontalMap(int map) const;
    const BackgroundData* GetVerticalMap(int map) const;
    /// The trail name, or null when `trail` is out of range.
    const std::string* GetTrail(int trail) const;

    /// Loads (once) and returns the level file `name` from the catalogue's folder; null when it fails,
    /// after logging its errors the first time.
    const LevelData* GetLevelFile(const std::string& name);
    /// Errors of the last failed GetLevelFile of `name` (empty when it loaded).
    const std::vector<LevelError>& GetLevelFileErrors(const std::string& name) const;

private:
    struct Entry {
        std::optional<LevelData> data;
        std::vector<LevelError> errors;
    };
    std::map<std::string, Entry> cache;
    std::string levelDir = "levels/";
    bool levelDirIsPath = false;
};

}  // namespace reefbite
