#pragma once
// Reads a level file (assets/levels/*.json, or a file named on the command line) into LevelData.
// `//` comments are allowed. Every problem is collected, not just the first: an unknown field, a wrong
// type, an out-of-range value or a missing required field each give one LevelError with the file, the
// JSON path and the reason. Fields a file leaves out take the defaults of LevelData.
#include <optional>
#include <string>
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class LevelCatalogue;

class LevelLoader {
public:
    /// Limits far above any designed level (the largest holds a few dozen objects and a short text), so
    /// that a broken or hostile file is refused with a message instead of exhausting memory.
    static constexpr size_t MAX_ENTITIES = 1000;
    static constexpr size_t MAX_POOLED = 2000;
    static constexpr size_t MAX_TEXT_BYTES = 1000;
    static constexpr size_t MAX_ID_BYTES = 100;

    /// Parses `text` (named `file` in messages) into `out`, appending every problem to `errors`.
    /// `out` is filled as far as the file allows even when there are errors (levelcheck checks the
    /// rest). Named spawn tables ("spawnData": "default") are resolved through SpawnTables.
    /// Returns true when no error was added.
    static bool Parse(const std::string& text, const std::string& file, LevelData& out,
                      std::vector<LevelError>& errors);

    /// Parses a shared fish spawn table file (assets/spawn/<name>.json); `out.name` is left alone.
    static bool ParseEnemySpawnTable(const std::string& text, const std::string& file, EnemySpawnData& out,
                                     std::vector<LevelError>& errors);
    /// Parses a shared item spawn table file.
    static bool ParseItemSpawnTable(const std::string& text, const std::string& file, ItemSpawnData& out,
                                    std::vector<LevelError>& errors);

    /// Parses catalogue text into the lists of `out` (which keeps its cache and folder), with the same
    /// kind of messages; level file names must be plain relative names ending in ".json".
    static bool ParseCatalogue(const std::string& text, const std::string& file, LevelCatalogue& out,
                               std::vector<LevelError>& errors);

    /// True for a file name a catalogue may list: relative, without "..", of letters, digits, '_', '-',
    /// '.' and '/', ending in ".json".
    static bool IsLevelFileName(const std::string& name);

    /// Reads a level, catalogue or spawn table file whole; nullopt with an error naming the reason when
    /// it is missing, not a regular file or larger than any such file may be.
    static std::optional<std::string> ReadText(const std::string& path, std::vector<LevelError>& errors);

    /// Reads an asset ("levels/stay1.json"); nullopt (with errors) when it is missing or has any error.
    static std::optional<LevelData> LoadAsset(const std::string& relative, std::vector<LevelError>& errors);
    /// Reads a file outside the assets (the --level-file option) the same way.
    static std::optional<LevelData> LoadFile(const std::string& path, std::vector<LevelError>& errors);
};

}  // namespace reefbite
