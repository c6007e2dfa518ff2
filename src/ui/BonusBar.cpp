/*
 * Sweeps a marker back and forth over a bar of five segments and turns the segment under it into a
 * multiplier for the level's pearls. AnimBonus starts the sweep, SetBonus reads the marker's
 * position into the multiplier and the label, and StopAnimBonus freezes the marker and can pay out
 * through GetReward. The transparency and the highlighted segment are kept in fields even while
 * there is no view, so BindBonusView can apply them once it exists.
 */
#include "ui/BonusBar.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "services/ads/Ads.h"
#include "ui/HudScene.h"
#include "ui/HudView.h"

namespace reefbite {

using namespace hud;

namespace {

using engine::GameObject;
using engine::Vec3;
namespace ui = engine::ui;

}  // namespace

engine::GameObject* BonusBar::targetBonus() const {
    return hasView() ? view().targetBonus : nullptr;
}

void BonusBar::BindBonusView() {
    txtAdsPearl_.Bind(hasView() ? view().FindText("txtAdsPearl") : nullptr);
    SetBonusBarAlpha(bonusBarAlpha_);
    HighlightSegment(bonusPoint_);
}

void BonusBar::SetBonusBarAlpha(float alpha) {
    bonusBarAlpha_ = alpha;
    if (hasView() && view().bonusBar) view().bonusBar->color.a = alpha;
}

void BonusBar::HighlightSegment(int segment) {
    bonusPoint_ = segment;
    if (!hasView()) return;
    const std::vector<GameObject*>& points = view().bonusPoints;
    for (size_t i = 0; i < points.size(); ++i) ui::SetShown(points[i], static_cast<int>(i) == segment);
}

// Each segment includes its left border and excludes its right one, so no position belongs to two:
// p = 0.3 gives segment 3, and p = -0.6 gives segment 1, not 0.
int BonusBar::BonusSegment(float p) const {
    for (int i = 0; i < 5; ++i)
        if (p >= bonusPos_[static_cast<size_t>(i)] && p < bonusPos_[static_cast<size_t>(i) + 1]) return i;
    return -1;
}

void BonusBar::AnimBonus() {
    SetRewardButtonsEnabled(true);
    ShowBonusCover(false);
    SetBonusBarAlpha(1);
    engine::Transform& t = view().targetBonus->transform();
    const float half = view().bonusRange->sizeDelta.x * 0.5f;
    const Vec3 at = t.localPosition();
    // The tween runs from the current position to +half, so the marker must first stand at -half
    // for the endless yoyo to cover the whole bar.
    t.SetLocalPosition({-half, at.y, at.z});
    // Killed first, so that two sweeps never drive the marker at once.
    bonusTween_.Kill();
    bonusTween_ = engine::DOLocalMoveX(t, half, 0.75f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

void BonusBar::SetBonus() {
    if (!hasView() || !view().targetBonus || !view().bonusRange) return;
    const float half = view().bonusRange->sizeDelta.x * 0.5f;
    // With a range 600 wide and the marker at x = 150, p is 0.5, which is segment 3 and multiplier
    // 3. A range without width counts as the middle, p = 0.
    const float p = half > 0 ? view().targetBonus->transform().localPosition().x / half : 0;
    // At the far right end p is 1 and no segment matches, so the last multiplier and highlight
    // stay.
    if (const int segment = BonusSegment(p); segment >= 0) {
        bonusCoef_ = bonusList_[static_cast<size_t>(segment)];
        HighlightSegment(segment);
    }
    const int levelPearl = Game() ? Game()->levelPearl : 0;
    txtAdsPearl_.Set("<sprite=0> " + std::to_string(levelPearl * bonusCoef_));
}

// Without a video the bar dims and the pearls are paid once; with one they are paid times the
// multiplier. BonusVideo calls this twice: first to freeze the marker, then to pay when the video
// was earned.
void BonusBar::StopAnimBonus(bool isAds, bool isRecieve) {
    ShowBonusCover(true);
    bonusTween_.Pause();
    SetRewardButtonsEnabled(false);
    if (!isAds) {
        SetBonusBarAlpha(0.5f);
        if (isRecieve) GetReward(1);
    } else if (isRecieve) {
        GetReward(bonusCoef_);
    }
}

void BonusBar::GetReward(int coef) {
    // The reward and the level it completes go to the save together (see SaveLevelWon).
    if (DataGame::instance) DataGame::instance->SaveLevelWon();
    const int balance = DataGame::instance ? DataGame::instance->GetCurrentPearl() : 0;
    SetPearl(balance + coef * (Game() ? Game()->levelPearl : 0));
}

void BonusBar::BonusVideo() {
    if (!HasConnection()) {
        NoConnection();
        return;
    }
    StopAnimBonus(true, false);
    EnableLoadingAds(true);
    // The result can arrive after this controller is gone, so the callback holds a checked
    // reference, not `this`.
    engine::Ref<BonusBar> self = ref<BonusBar>();
    ShowRewarded("NextLevelAds", [self](ShowResult result) {
        BonusBar* c = self.get();
        if (!c) return;
        c->EnableLoadingAds(false);
        if (Ads::Earned(result)) {
            c->StopAnimBonus(true, true);
            c->OpenWinGame(false);
        } else {
            c->AnimBonus();
        }
    });
}
}  // namespace reefbite
