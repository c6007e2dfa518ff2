/*
 * Both loaders share one template that checks the name, builds the path, reads the text and passes
 * it to the parser it was given. A step that fails ends the load with false, so a parser only runs
 * on text that was read.
 */
#include "game/play/SpawnTables.h"

#include "engine/system/Assets.h"
#include "game/play/LevelLoader.h"

namespace reefbite {

bool SpawnTables::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // Dots and slashes are not in the list, so "../x" is refused at its first character.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::string SpawnTables::AssetPath(const std::string& name) {
    return "spawn/" + name + ".json";
}

namespace {

template <class Table, class Parse>
bool LoadTable(const std::string& name, Table& out, std::vector<LevelError>& errors, Parse parse) {
    // Set before the check, so `out` carries the name even when the load fails.
    out.name = name;
    if (!SpawnTables::IsValidName(name)) {
        errors.push_back({name, "", "not a spawn table name (letters, digits, '_' and '-')"});
        return false;
    }
    std::string relative = SpawnTables::AssetPath(name);
    std::string file = engine::Assets::Path(relative);
    auto text = LevelLoader::ReadText(file, errors);
    if (!text) return false;
    return parse(*text, file, out, errors);
}

}  // namespace

bool SpawnTables::LoadEnemyTable(const std::string& name, EnemySpawnData& out,
                                 std::vector<LevelError>& errors) {
    return LoadTable(name, out, errors, LevelLoader::ParseEnemySpawnTable);
}

bool SpawnTables::LoadItemTable(const std::string& name, ItemSpawnData& out,
                                std::vector<LevelError>& errors) {
    return LoadTable(name, out, errors, LevelLoader::ParseItemSpawnTable);
}

}  // namespace reefbite
