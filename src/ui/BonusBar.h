#pragma once
// The bonus bar of the win screen: a marker sweeps over five segments; the segment it stands in when
// the player takes the reward by video multiplies the level's pearls.
#include <array>
#include <string>

#include "engine/tween/Tween.h"
#include "ui/ResultScreens.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace reefbite {

class BonusBar : public ResultScreens {
public:
    std::string txtAdsPearl;
    /// The multiplier under the bonus marker; 1 until the marker first stands in a segment.
    int bonusCoef = 1;
    /// Segment borders and multipliers of the bonus bar.
    std::array<float, 6> bonusPos{-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f};
    std::array<int, 5> bonusList{2, 3, 5, 3, 2};
    /// The highlighted segment, -1 for none.
    int bonusPoint = -1;
    float bonusBarAlpha = 1;
    engine::TweenRef bonusTween;

    /// The bonus marker (`targetBonus`).
    engine::GameObject* targetBonus() const;
    void SyncView() override;

    void AnimBonus() override;
    void StopAnimBonus(bool isAds, bool isRecieve);
    void SetBonus();
    int GetBonus() const { return bonusCoef; }
    void GetReward(int coef);
    /// The bonus segment holding marker position p in -1..1, or -1 when none does (p = 1 or outside).
    int BonusSegment(float p) const;

protected:
    void BonusVideo();
};

}  // namespace reefbite
