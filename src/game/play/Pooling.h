#pragma once
// The catalogue component: the level templates by number, the loop levels, the survival levels, the
// map-theme backgrounds and the trails. Templates are built from the level files on first use and
// kept for the life of the scene; a template never changes once built.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/play/LevelCatalogue.h"

namespace reefbite {

class Pooling : public engine::Component {
public:
    static inline Pooling* instance = nullptr;

    /// The lists behind the lookups (file names and background records, in order).
    LevelCatalogue catalogue;

    void Awake() override;
    void OnDestroy() override;

    /// Reads assets/levels/catalogue.json; false (errors logged) when it cannot.
    bool LoadCatalogue();

    /// The numbered level template, null when the index is outside the list.
    std::shared_ptr<const engine::Template> GetLevel(int level);
    std::shared_ptr<const engine::Template> GetLoopLevel(int level);
    /// Wraps `level` by the list's length; null only when the list is empty.
    std::shared_ptr<const engine::Template> GetLoopNewLevel(int level);
    std::shared_ptr<const engine::Template> GetHorizontalMap(int map);
    std::shared_ptr<const engine::Template> GetVerticalMap(int map);
    /// The map's picture made to cover a camera zone of `zoneSize` (as a level's own background does).
    std::shared_ptr<const engine::Template> GetHorizontalMap(int map, engine::Vec2 zoneSize);
    std::shared_ptr<const engine::Template> GetVerticalMap(int map, engine::Vec2 zoneSize);
    /// The trail template; null when out of range (the fish then wears no trail).
    std::shared_ptr<const engine::Template> GetTrail(int trail);

    /// Plays `data` in place of every catalogue lookup of a level (the --level-file option).
    void SetLevelOverride(const LevelData& data);
    bool hasLevelOverride() const { return override_ != nullptr; }
    /// The level data a template was built from (null for templates not built here).
    const LevelData* DataOf(const engine::Template* levelTemplate) const;

private:
    std::shared_ptr<const engine::Template> Build(const LevelData* data);
    std::map<const LevelData*, std::shared_ptr<const engine::Template>> built_;
    std::map<const engine::Template*, const LevelData*> sources_;
    std::unique_ptr<LevelData> overrideData_;
    std::shared_ptr<const engine::Template> override_;
    /// Map pictures by orientation, map and the zone size they cover (0 x 0: the default size).
    std::map<std::tuple<int, float, float>, std::shared_ptr<const engine::Template>> backgrounds_[2];
    std::vector<std::shared_ptr<const engine::Template>> trails_;
};

}  // namespace reefbite
