#include "ui/BonusBar.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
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
    return view_ ? view_->targetBonus : nullptr;
}

void BonusBar::SyncView() {
    ResultScreens::SyncView();
    if (!view_) return;
    HudView& v = *view_;
    if (ui::Text* t = CachedText("txtAdsPearl"); t && t->text != txtAdsPearl) t->SetText(txtAdsPearl);
    if (v.bonusBar) v.bonusBar->color.a = bonusBarAlpha;
    for (size_t i = 0; i < v.bonusPoints.size(); ++i)
        ui::SetShown(v.bonusPoints[i], static_cast<int>(i) == bonusPoint);
}

int BonusBar::BonusSegment(float p) const {
    for (int i = 0; i < 5; ++i)
        if (p >= bonusPos[static_cast<size_t>(i)] && p < bonusPos[static_cast<size_t>(i) + 1]) return i;
    return -1;
}

void BonusBar::AnimBonus() {
    btnNext.interactable = btnNextAds.interactable = true;
    hideBanner = false;
    bonusBarAlpha = 1;
    engine::Transform& t = view_->targetBonus->transform();
    const float half = view_->bonusRange->sizeDelta.x * 0.5f;
    const Vec3 at = t.localPosition();
    t.SetLocalPosition({-half, at.y, at.z});
    bonusTween.Kill();
    bonusTween = engine::DOLocalMoveX(t, half, 0.75f)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void BonusBar::SetBonus() {
    if (!view_ || !view_->targetBonus || !view_->bonusRange) return;
    const float half = view_->bonusRange->sizeDelta.x * 0.5f;
    const float p = half > 0 ? view_->targetBonus->transform().localPosition().x / half : 0;
    if (const int segment = BonusSegment(p); segment >= 0) {
        bonusCoef = bonusList[static_cast<size_t>(segment)];
        bonusPoint = segment;
    }
    const int levelPearl = Game() ? Game()->levelPearl : 0;
    txtAdsPearl = "<sprite=0> " + std::to_string(levelPearl * bonusCoef);
}

void BonusBar::StopAnimBonus(bool isAds, bool isRecieve) {
    hideBanner = true;
    bonusTween.Pause();
    btnNextAds.interactable = btnNext.interactable = false;
    if (!isAds) {
        bonusBarAlpha = 0.5f;
        if (isRecieve) GetReward(1);
    } else if (isRecieve) {
        GetReward(bonusCoef);
    }
}

void BonusBar::GetReward(int coef) {
    const int balance = DataGame::instance ? DataGame::instance->GetCurrentPearl() : 0;
    SetPearl(balance + coef * (Game() ? Game()->levelPearl : 0));
}

void BonusBar::BonusVideo() {
    if (!HasConnection()) {
        NoConnection();
        return;
    }
    StopAnimBonus(true, false);
    loadingAds = true;
    engine::Ref<BonusBar> self = ref<BonusBar>();
    ShowRewarded("NextLevelAds", [self](ShowResult result) {
        BonusBar* c = self.get();
        if (!c) return;
        c->loadingAds = false;
        switch (result) {
            case ShowResult::Failed:
                engine::Debug::Log("Ads failed");
                c->AnimBonus();
                break;
            case ShowResult::Skipped:
                engine::Debug::Log("Ads skipped");
                c->AnimBonus();
                break;
            case ShowResult::Finished:
                c->StopAnimBonus(true, true);
                c->OpenWinGame(false);
                break;
        }
    });
}
}  // namespace reefbite
