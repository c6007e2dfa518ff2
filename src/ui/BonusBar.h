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
    /// The bonus marker (`targetBonus`).
    engine::GameObject* targetBonus() const;
    /// The marker's sweep (a test holds the marker still by killing it).
    engine::TweenRef bonusTween() const { return bonusTween_; }
    const std::string& txtAdsPearl() const { return txtAdsPearl_.get(); }
    /// The highlighted segment, -1 for none.
    int bonusPoint() const { return bonusPoint_; }

    void AnimBonus() override;
    void StopAnimBonus(bool isAds, bool isRecieve);
    void SetBonus();
    int GetBonus() const { return bonusCoef_; }
    void GetReward(int coef);
    /// The bonus segment holding marker position p in -1..1, or -1 when none does (p = 1 or outside).
    int BonusSegment(float p) const;

protected:
    /// Binds the bar's values to its elements (after the view is built).
    void BindBonusView();
    void BonusVideo();
    /// Stops the marker for good (the controller goes).
    void KillBonusTween() { bonusTween_.Kill(); }

private:
    void SetBonusBarAlpha(float alpha);
    void HighlightSegment(int segment);

    BoundText txtAdsPearl_;
    /// The multiplier under the bonus marker; 1 until the marker first stands in a segment.
    int bonusCoef_ = 1;
    /// Segment borders and multipliers of the bonus bar.
    std::array<float, 6> bonusPos_{-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f};
    std::array<int, 5> bonusList_{2, 3, 5, 3, 2};
    int bonusPoint_ = -1;
    float bonusBarAlpha_ = 1;
    engine::TweenRef bonusTween_;
};

}  // namespace reefbite
