#include "game/play/LevelValidator.h"

#include "game/play/LevelCatalogue.h"

namespace reefbite {

float LevelValidator::FishRadius(const FishData& fish) { return FISH_RADIUS * fish.scale; }

std::vector<LevelValidator::PlacedFish> LevelValidator::PlacedFishOf(const LevelData&) { return {}; }

void LevelValidator::Check(const LevelData&, const LevelUse&, std::vector<LevelError>&) {}

void LevelValidator::CheckCatalogue(LevelCatalogue&, const std::string&, std::vector<LevelError>&) {}

}  // namespace reefbite
