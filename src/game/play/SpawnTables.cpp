#include "game/play/SpawnTables.h"

namespace reefbite {

bool SpawnTables::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

std::string SpawnTables::AssetPath(const std::string& name) { return "spawn/" + name + ".json"; }

bool SpawnTables::LoadEnemyTable(const std::string& name, EnemySpawnData& out, std::vector<LevelError>& errors) {
    out.name = name;
    errors.push_back({AssetPath(name), "", "spawn tables are not available yet"});
    return false;
}

bool SpawnTables::LoadItemTable(const std::string& name, ItemSpawnData& out, std::vector<LevelError>& errors) {
    out.name = name;
    errors.push_back({AssetPath(name), "", "spawn tables are not available yet"});
    return false;
}

}  // namespace reefbite
