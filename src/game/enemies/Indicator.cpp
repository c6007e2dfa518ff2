#include "game/enemies/Indicator.h"

namespace reefbite {

void Indicator::Start() {}
void Indicator::Update() {}
void Indicator::OnDestroy() {}
bool Indicator::IsVisible() const { return true; }
float Indicator::TurnAround(float angle) { return angle <= 0 ? angle + 180 : angle - 180; }
float Indicator::GetMoveTime(engine::Vec3) const { return 0; }
void Indicator::Turn() {}

}  // namespace reefbite
