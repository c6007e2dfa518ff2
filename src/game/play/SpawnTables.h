#pragma once
// Spawn tables shared between levels, under assets/spawn/<name>.json. A level's spawner names one with
// "spawnData": "<name>" instead of writing the table inline. A fish table holds
// { "spawnRates": [ { "time": 30, "rates": [0.4, 0.3, 0.2, 0.1] } ] }, an item table
// { "period": 4, "itemRates": [ { "rate": 0.3, "itemType": "BoostAdd", "minMul": 0.1, "maxMul": 0.2 } ] }.
// Names are plain words (letters, digits, '_' and '-'), never paths.
#include <string>
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class SpawnTables {
public:
    /// True for a usable table name: 1 to 64 letters, digits, '_' or '-'.
    static bool IsValidName(const std::string& name);
    /// The asset path of a table ("spawn/<name>.json").
    static std::string AssetPath(const std::string& name);
    /// Reads the fish table `name` into `out` (its `name` set); every problem goes to `errors`, naming
    /// the table's file. Returns true when it loaded without errors.
    static bool LoadEnemyTable(const std::string& name, EnemySpawnData& out, std::vector<LevelError>& errors);
    /// The same for an item table.
    static bool LoadItemTable(const std::string& name, ItemSpawnData& out, std::vector<LevelError>& errors);
};

}  // namespace reefbite
