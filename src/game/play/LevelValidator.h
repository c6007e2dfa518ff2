#pragma once
// The checks levelcheck runs beyond what the loader reports: what the game needs of a level template
// (pool sizes, a background for late levels, pearls of a Pearl level, scroll targets, trails, goals, limits
// between layers) and what a designer wants (every placed fish inside the camera zone, placed fish not
// overlapping). Every problem is appended, never just the first.
#include <optional>
#include <string>
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class LevelCatalogue;

/// What the catalogue knows about how a level is used.
struct LevelUse {
    /// Number of trails in the catalogue; -1 when unknown (the trail index is then only checked for >= -1).
    int trailCount = -1;
    /// The level is played from saved level 50 on, so it needs a background for the map themes.
    bool usedFromLevel50 = false;
    /// Number of map-theme backgrounds in the catalogue's horizontal and vertical lists; -1 when unknown.
    int horizontalMaps = -1;
    int verticalMaps = -1;
};

class LevelValidator {
public:
    /// Radius of a placed fish at scale 1, world units (a fish body is about one unit long).
    static constexpr float FISH_RADIUS = 0.5f;
    /// Steps of the size-step tables.
    static constexpr int SIZE_STEPS = 9;
    /// Trails a catalogue must hold at least (a random one is drawn from the first six).
    static constexpr int MIN_TRAILS = 6;

    /// Radius of a placed fish: FISH_RADIUS x its scale.
    static float FishRadius(const FishData& fish);
    /// World position of every placed fish: layer members (layer position + own), and the boss.
    struct PlacedFish {
        const FishData* fish;
        engine::Vec2 world;
        std::string path;  // JSON path, e.g. "layers[1].enemies[0]"
    };
    static std::vector<PlacedFish> PlacedFishOf(const LevelData& level);

    /// Appends every problem of `level` (its `file` names it in the messages).
    static void Check(const LevelData& level, const LevelUse& use, std::vector<LevelError>& errors);
    /// Checks a shared spawn table file on its own (rows in rising time order, weights that fit).
    static void CheckSpawnTable(const EnemySpawnData& table, const std::string& file,
                                std::vector<LevelError>& errors);
    static void CheckSpawnTable(const ItemSpawnData& table, const std::string& file,
                                std::vector<LevelError>& errors);
    /// The use a level file on its own is checked against: the trails and map themes of the game's
    /// catalogue when it can be read (how the level is used is only known through a catalogue).
    static LevelUse StandaloneUse();
    /// What levelcheck does with one level file: reads it, then, unless the file as a whole is broken,
    /// runs every check above with `use`. The level is returned only when no problem was found; the
    /// game's --level-file plays nothing levelcheck would refuse. `read`, when given, receives the level
    /// as far as it was read whenever the file as a whole could be checked (levelcheck's proofs).
    static std::optional<LevelData> LoadChecked(const std::string& path, const LevelUse& use,
                                                std::vector<LevelError>& errors,
                                                std::optional<LevelData>* read = nullptr);

    /// Checks the catalogue's lists and every level it names (loading each once, with its use).
    static void CheckCatalogue(LevelCatalogue& catalogue, const std::string& file,
                               std::vector<LevelError>& errors);
};

}  // namespace reefbite
