#include "game/play/Pooling.h"

namespace reefbite {

void Pooling::Awake() { instance = this; }
void Pooling::OnDestroy() {
    if (instance == this) instance = nullptr;
}
bool Pooling::LoadCatalogue() { return false; }
std::shared_ptr<const engine::Template> Pooling::GetLevel(int) { return nullptr; }
std::shared_ptr<const engine::Template> Pooling::GetLoopLevel(int) { return nullptr; }
std::shared_ptr<const engine::Template> Pooling::GetLoopNewLevel(int) { return nullptr; }
std::shared_ptr<const engine::Template> Pooling::GetHorizontalMap(int) { return nullptr; }
std::shared_ptr<const engine::Template> Pooling::GetVerticalMap(int) { return nullptr; }
std::shared_ptr<const engine::Template> Pooling::GetTrail(int) { return nullptr; }
void Pooling::SetLevelOverride(const LevelData&) {}
const LevelData* Pooling::DataOf(const engine::Template*) const { return nullptr; }
std::shared_ptr<const engine::Template> Pooling::Build(const LevelData*) { return nullptr; }

}  // namespace reefbite
