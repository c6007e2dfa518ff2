#pragma once
// The player fish's points and growth. Every change of points goes through SetPoint, which resizes
// the fish by the size steps, picks the evolution stage of its skin, updates the floating points label
// and reports to the level goal.
//
// Points are a 32-bit count; gains that would pass the largest value stop there instead of wrapping
// negative (a wrapped value would read as a dead fish).
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/player/PlayerMovement.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace reefbite {

/// How a change of points is shown on the player's label.
enum class SetPointType {
    None = 0,   // set at once
    Add = 1,    // the gain flies into the label
    Slash = 2,  // a slash effect, then the label
};

class PlayerPoints : public PlayerMovement {
public:
    /// The size-step thresholds every fish starts with.
    static const std::vector<int>& DefaultScale();

    PlayerPoints();

    int point = 0;
    float floatPoint = 0;
    engine::GameObject* textPoint = nullptr;  ///< the points label that floats with the fish
    engine::GameObject* vfxEvolve = nullptr;
    std::vector<int> pointScale;
    std::vector<int> skinScale;
    int curSkinScale = 0;
    float oriScale = 1;
    float curScale = 1;
    engine::TweenRef scaleTween;
    float oriSpeed = 2;
    bool isScale = false;
    int curEvolve = 1;

    /// The only way points change. `value` at or below 0 starts the death sequence and leaves the
    /// points alone; otherwise the points become `value` truncated (saturated at INT_MAX).
    void SetPoint(double value, float time, bool isPlayEvolve, SetPointType type);
    /// Re-applies the current points at level start and after a revive.
    void SetInitPoint(float time);
    void SetTextPoint(int value, SetPointType type);
    void GetScale(int value, float time);
    /// The most of the screen's height the fish may take; the camera draws back to keep it so.
    static constexpr float MAX_SCREEN_SHARE = 1.0f / 6.0f;
    /// The fish's height in world units at scale 1 (its worn skin, grown looks included).
    float FishHeight() const;
    /// Boss levels: the one-time growth when the points reach the boss's.
    void ScaleUp();
    /// Takes the level's size tables when it sets its own.
    void SetPointScale();
    void GetEvolve(int value, bool isPlayEvolve) override;
    void SetCanvasSkinScale(bool isFirstTime);
    void PlayEvolveVfx(bool isPlay);
    /// Points at which skin step `step` began.
    int GetSkinScale(int step) const;
    /// The number of skin steps.
    int GetMaxSkinScalePoint() const { return static_cast<int>(skinScale.size()); }
    int GetPoint() const override { return point; }
    float GetFloatPoint() const { return floatPoint; }
    int GetCurSkinScale() const override { return curSkinScale; }
    /// The label's text as it stands.
    const std::string& GetTextPointText() const { return textPointText_; }
    /// The text of the last gain that flew into the label ("12", or "-5" for a loss).
    const std::string& GetGainText() const { return gainText_; }
    /// The evolution stage for `value` points: from the number of thresholds of `table` passed, scaled
    /// to `skinCount` skins and capped at 3; -1 for an empty table.
    static int EvolveStage(const std::vector<int>& table, int value, int skinCount);

    /// Sum and product of points that stop at INT_MAX (and at INT_MIN) instead of wrapping.
    static int SaturatingAdd(int a, int b);
    static int SaturatingMul(int a, double coef);
    /// A float value of points truncated toward zero, saturated to the int range.
    static int TruncatePoints(double value);

private:
    void SetLabel(const std::string& text);
    std::string LabelText(int value) const;
    /// Label scale 1.2 times over `time`, then back; `atPeak` runs in between.
    void BumpLabel(float time, std::function<void()> atPeak = nullptr);

    std::string textPointText_;
    std::string gainText_;
};

}  // namespace reefbite
