/*
 * Builds level, background and trail templates on first request and hands out the cached ones
 * afterwards. LoadCatalogue comes first, since it fills the lists that the lookups read and
 * empties the caches. An override, once set, answers all three level lookups, while maps and
 * trails still come from the catalogue. DataOf leads back from a level template to its data
 * through the map that Build and SetLevelOverride fill.
 */
#include "game/play/Pooling.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/play/LevelBuilder.h"

namespace reefbite {

void Pooling::Awake() {
    instance = this;
}

// A component that is no longer the current one leaves the pointer alone, so a newer instance
// stays reachable.
void Pooling::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool Pooling::LoadCatalogue() {
    std::vector<LevelError> errors;
    const bool ok = catalogue.Load(errors);
    if (!errors.empty()) engine::Debug::LogError(FormatErrors(errors));
    // Runs even after a failed load: built_ is keyed by the address of catalogue data, which
    // loading may replace, so an old entry could answer for another level.
    built_.clear();
    sources_.clear();
    for (auto& list : backgrounds_) list.clear();
    trails_.clear();
    return ok;
}

std::shared_ptr<const engine::Template> Pooling::Build(const LevelData* data) {
    if (!data) return nullptr;
    // Keyed by record, not by number: level numbers that the catalogue resolves to the same record
    // share one template.
    auto& slot = built_[data];
    if (!slot) {
        slot = LevelBuilder::Build(*data);
        sources_[slot.get()] = data;
    }
    return slot;
}

std::shared_ptr<const engine::Template> Pooling::GetLevel(int level) {
    if (override_) return override_;
    return Build(catalogue.GetLevel(level));
}

std::shared_ptr<const engine::Template> Pooling::GetLoopLevel(int level) {
    if (override_) return override_;
    return Build(catalogue.GetLoopLevel(level));
}

std::shared_ptr<const engine::Template> Pooling::GetLoopNewLevel(int level) {
    if (override_) return override_;
    return Build(catalogue.GetLoopNewLevel(level));
}

namespace {
using MapCache = std::map<std::tuple<int, float, float>, std::shared_ptr<const engine::Template>>;
// The size is part of the key, so one map shown in two zone sizes gets two pictures. The
// orientation is not, because each caller passes its own cache.
std::shared_ptr<const engine::Template> Cached(MapCache& cache, int index, const BackgroundData* data,
                                               BackgroundType type, std::optional<engine::Vec2> zoneSize) {
    if (!data || index < 0) return nullptr;
    const engine::Vec2 key = zoneSize.value_or(engine::Vec2{});
    auto& slot = cache[{index, key.x, key.y}];
    if (!slot)
        slot = zoneSize
                   ? LevelBuilder::BackgroundPicture(*data, type, LevelBuilder::BackgroundSize(*zoneSize))
                   : LevelBuilder::BackgroundPicture(*data, type);
    return slot;
}
}  // namespace

std::shared_ptr<const engine::Template> Pooling::GetHorizontalMap(int map) {
    return Cached(backgrounds_[0], map, catalogue.GetHorizontalMap(map), BackgroundType::Horizontal,
                  std::nullopt);
}

std::shared_ptr<const engine::Template> Pooling::GetVerticalMap(int map) {
    return Cached(backgrounds_[1], map, catalogue.GetVerticalMap(map), BackgroundType::Vertical,
                  std::nullopt);
}

std::shared_ptr<const engine::Template> Pooling::GetHorizontalMap(int map, engine::Vec2 zoneSize) {
    return Cached(backgrounds_[0], map, catalogue.GetHorizontalMap(map), BackgroundType::Horizontal,
                  zoneSize);
}

std::shared_ptr<const engine::Template> Pooling::GetVerticalMap(int map, engine::Vec2 zoneSize) {
    return Cached(backgrounds_[1], map, catalogue.GetVerticalMap(map), BackgroundType::Vertical, zoneSize);
}

std::shared_ptr<const engine::Template> Pooling::GetTrail(int trail) {
    const std::string* name = catalogue.GetTrail(trail);
    if (!name) return nullptr;
    // A null name has already ended the call for numbers outside the list. Asking for trail 4
    // first grows the list to 5 slots, and the lower ones stay null until requested.
    if (trails_.size() <= static_cast<size_t>(trail)) trails_.resize(static_cast<size_t>(trail) + 1);
    auto& slot = trails_[static_cast<size_t>(trail)];
    if (!slot) slot = LevelBuilder::TrailTemplate(*name);
    return slot;
}

void Pooling::SetLevelOverride(const LevelData& data) {
    // sources_ holds a bare pointer, so the data is copied into a member and does not depend on
    // the caller's object.
    overrideData_ = std::make_unique<LevelData>(data);
    auto t = LevelBuilder::Build(*overrideData_);
    sources_[t.get()] = overrideData_.get();
    override_ = t;
}

const LevelData* Pooling::DataOf(const engine::Template* levelTemplate) const {
    auto it = sources_.find(levelTemplate);
    return it == sources_.end() ? nullptr : it->second;
}

}  // namespace reefbite
