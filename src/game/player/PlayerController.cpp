#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace reefbite {

const std::vector<int>& PlayerController::DefaultScale() {
    static const std::vector<int> table = {10, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    return table;
}

PlayerController::PlayerController() : pointScale(DefaultScale()), skinScale(DefaultScale()) {}

int PlayerController::TruncatePoints(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);  // toward zero
}

int PlayerController::SaturatingAdd(int a, int b) {
    return TruncatePoints(static_cast<double>(a) + static_cast<double>(b));
}

int PlayerController::SaturatingMul(int a, double coef) { return TruncatePoints(static_cast<double>(a) * coef); }

void PlayerController::SetPoint(float, float, bool, SetPointType) {}
void PlayerController::SetPoint(long long, float, bool, SetPointType) {}
void PlayerController::SetInitPoint(float) {}
void PlayerController::SetTextPoint(int, SetPointType) {}
void PlayerController::GetScale(int, float) {}
void PlayerController::ScaleUp() {}
void PlayerController::SetPointScale() {}
void PlayerController::GetEvolve(int, bool) {}
void PlayerController::SetCanvasSkinScale(bool) {}
void PlayerController::PlayEvolveVfx(bool) {}
int PlayerController::GetSkinScale(int step) const {
    const int n = static_cast<int>(skinScale.size());
    if (n == 0 || step <= 0) return 1;
    if (step >= n) return skinScale.back();
    return skinScale[step - 1];
}
void PlayerController::MoveToTouchPosition() {}
void PlayerController::MoveByJoyStick() {}
void PlayerController::MoveToEnemy(engine::Vec3) {}
void PlayerController::MoveOnDrag() {}
bool PlayerController::CheckTouchUI(engine::Vec2, int) { return false; }
void PlayerController::Flip() {}
void PlayerController::RotatePlayer(bool) {}
void PlayerController::PlayRipple(engine::Vec3) {}
void PlayerController::EatEnemy(Enemy*) {}
void PlayerController::EatBoost() {}
void PlayerController::EatDecrease() {}
void PlayerController::EatPearl() {}
void PlayerController::EatScroll() {}
void PlayerController::SetScroll(MagicScrollItem*) {}
void PlayerController::GetEaten() {}
void PlayerController::PlayerMutate(float, SetPointType) {}
void PlayerController::GetToxic(int) {}
void PlayerController::ShieldUp(bool) {}
void PlayerController::PlayCarnageVfx(bool) {}
void PlayerController::Revive() {}
void PlayerController::PlayHungerDead() {}
void PlayerController::SetSkeletonLayer(int) {}
bool PlayerController::IsShielded() const { return false; }
void PlayerController::InitSkin() {}
void PlayerController::InitHat(int) {}
void PlayerController::Init(int, bool) {}
void PlayerController::Init(bool) {}
void PlayerController::InitTrail(int) {}
void PlayerController::PlayTrail(bool) {}
void PlayerController::Awake() { instance = this; }
void PlayerController::OnEnable() {}
void PlayerController::Start() {}
void PlayerController::FixedUpdate() {}
void PlayerController::OnDestroy() {
    if (instance == this) instance = nullptr;
}
void PlayerController::OnTriggerEnter2D(engine::Collider2D*) {}
void PlayerController::SetLabel(const std::string& text) { textPointText_ = text; }
void PlayerController::BindSkin(engine::GameObject*) {}
void PlayerController::TravelStep(engine::Vec3) {}
void PlayerController::Arrive() {}
void PlayerController::AfterStart(bool) {}
bool PlayerController::RefuseWithoutNetwork() { return false; }
void PlayerController::HeadTowards(engine::Vec3) {}
void PlayerController::ContactEnemy(Enemy*) {}
void PlayerController::EatSequence(Enemy*) {}
void PlayerController::Caught(Enemy*) {}
int PlayerController::WornSkin() const { return 0; }
void PlayerController::ShowLabelScale(float, float) {}
engine::Routine PlayerController::fightEnemy(engine::Ref<Enemy>, bool) { co_return; }
engine::Routine PlayerController::playerMutate(float, SetPointType) { co_return; }
engine::Routine PlayerController::shieldUp(float) { co_return; }

}  // namespace reefbite
