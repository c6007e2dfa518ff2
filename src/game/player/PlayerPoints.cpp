/*
 * Turns a new points value into everything that shows it: body size, speed, camera zoom, skin,
 * label and level goal. SetPoint runs the chain in a fixed order, since the label needs the level
 * GetScale has just found and the gain needs the old `point`. pointScale drives size and
 * evolution, while skinScale drives the level counted in curSkinScale. Label changes may land
 * later, through tweens that carry their text with them.
 */
#include "game/player/PlayerPoints.h"

#include <algorithm>
#include <cmath>

#include "art/FishArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/Enemy.h"
#include "game/items/PoolingPoint.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerScene.h"

namespace reefbite {

using engine::GameObject;
using engine::Vec3;
using namespace playerfish;

const std::vector<int>& PlayerPoints::DefaultScale() {
    return DEFAULT_POINT_SCALE;
}

PlayerPoints::PlayerPoints() : pointScale(DefaultScale()), skinScale(DefaultScale()) {}
// --- saturating points ------------------------------------------------------------------------

int PlayerPoints::TruncatePoints(double value) {
    // NaN fails both comparisons below and has no int value, so it must be caught first. The
    // limits are tested before the cast because converting an out-of-range double is undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);  // toward zero
}

int PlayerPoints::SaturatingAdd(int a, int b) {
    // A double holds any sum of two ints exactly: 2000000000 twice gives 4000000000, which is then
    // cut to INT_MAX.
    return TruncatePoints(static_cast<double>(a) + static_cast<double>(b));
}

int PlayerPoints::SaturatingMul(int a, double coef) {
    return TruncatePoints(static_cast<double>(a) * coef);
}

// --- points and growth ------------------------------------------------------------------------

void PlayerPoints::SetPoint(double value, float time, bool isPlayEvolve, SetPointType type) {
    // Written as a negation so that NaN counts as dead too. A value of 0.5 passes: `point` becomes
    // 0 while floatPoint keeps the 0.5.
    if (!(value > 0)) {
        if (Game()) Game()->LoseBy(LoseReason::Shrunk);
        if (Canvas()) Canvas()->AnimHungerDead();
        return;
    }
    const int p = TruncatePoints(value);
    GetScale(p, time);
    GetEvolve(p, isPlayEvolve);
    // Must come before `point` is overwritten, because the gain shown is the new value less the
    // old one.
    SetTextPoint(p, type);
    point = p;
    if (Testing()) {
        DataGame::SetHighestScore(curSkinScale);
        if (Canvas())
            Canvas()->SetCustomText(true, "Highest level: " + std::to_string(DataGame::GetHighestScore()));
    }
    floatPoint = static_cast<float>(std::min(value, static_cast<double>(INT_MAX)));
    if (Game()) Game()->ShowPointGoal(p);
}

void PlayerPoints::SetInitPoint(float time) {
    // The points must already be above 0, or this call starts the death sequence.
    SetPoint(static_cast<double>(point), time, false, SetPointType::None);
    SetCanvasSkinScale(true);
    GetEvolve(point, false);
    Init(false);
}

void PlayerPoints::GetScale(int value, float time) {
    if (scaleTween.IsActive()) scaleTween.Kill(false);
    // Size and speed are rebuilt from their base values at each call, so growth does not compound
    // and a loss shrinks the fish. A speed given through SetSpeed lasts only until then.
    curScale = oriScale;
    speed = oriSpeed;
    float zoom = 5;
    const bool testing = Testing();
    for (int threshold : pointScale) {
        // Stops at the first threshold not reached, so the table must ascend. With 10, 20, 30 and
        // a value of 25 two steps apply: scale 1 becomes 1.3225 and, in Normal, zoom 5 becomes
        // about 5.78.
        if (value < threshold) break;
        curScale *= 1.15f;
        if (Normal()) zoom *= 1.075f;
        if (testing) {
            zoom *= 1.1f;
            speed *= 1.05f;
        }
    }
    const int k = Enemy::StepsReached(skinScale, value);
    if (testing && k != curSkinScale) {
        curSkinScale = k;
        InitSkin();
        if (baseAnim) baseAnim->Init();
        InitHat(-1);
        PlayEvolveVfx(true);
        if (Sound()) Sound()->PlayEvolve(true);
    }
    // However far it grows, the fish stays within a sixth of the screen's height: past that the
    // camera draws back with it (the view is twice the zoom high).
    const float fishHeight = curScale * FishHeight();
    // A fish 2 units high needs a zoom of 6: the view is then 12 high and the fish takes a sixth
    // of it.
    zoom = std::max(zoom, fishHeight / (2 * MAX_SCREEN_SHARE));
    if (time <= 0)
        transform().SetLocalScale({curScale, curScale, curScale});
    else
        scaleTween = engine::DOScale(transform(), curScale, time);
    if (Game()) Game()->ScaleCam(zoom, time);
}

float PlayerPoints::FishHeight() const {
    // The growth looks have larger fins than the first look the art is measured by.
    constexpr float GROWN_LOOK = 1.2f;
    return FishArt::Bounds(WornSkin()).size.y * GROWN_LOOK;
}

void PlayerPoints::ScaleUp() {
    if (isScale) return;
    isScale = true;
    if (Canvas()) Canvas()->PlayAnimKillBoss();
    if (scaleTween.IsActive()) scaleTween.Kill(false);
    // Raised in the base scale, so the growth survives later GetScale calls, which start from it.
    oriScale *= 1.2f;
    GetScale(point, 0.5f);
}

void PlayerPoints::SetPointScale() {
    if (!Game() || !Game()->levelManage || !Game()->levelManage->isSetEvolve) return;
    // Only the tables change here; size and skin follow at the next SetPoint.
    pointScale = Game()->levelManage->pointScale;
    skinScale = Game()->levelManage->skinScale;
}

int PlayerPoints::EvolveStage(const std::vector<int>& table, int value, int skinCount) {
    const int n = static_cast<int>(table.size());
    if (n == 0) return -1;
    // Counts from 1, so the last threshold is never compared. With 10 thresholds and 3 skins, none
    // passed gives 0.3, stage 0; four passed give 1.5, stage 1; nine passed give stage 3.
    int i = 1;
    while (i < n && value >= table[i - 1]) ++i;
    const int stage = static_cast<int>(static_cast<double>(i) / n * skinCount);
    return std::min(stage, 3);
}

void PlayerPoints::GetEvolve(int value, bool isPlayEvolve) {
    const int skins = baseAnim ? baseAnim->GetNumberSkinInData() : 0;
    const int stage = EvolveStage(pointScale, value, skins);
    if (stage < 0) return;
    if (stage == 0) {
        if (baseAnim) baseAnim->SetNewSkinSkeelekton(1);
        curEvolve = 1;
        return;
    }
    // curEvolve remembers the highest stage celebrated, so falling from 3 to 2 and climbing back
    // changes the skin but does not replay the effect. Only stage 0 resets it.
    if (isPlayEvolve && stage > curEvolve) {
        curEvolve = stage;
        if (Sound()) Sound()->PlayEvolve(true);
        PlayEvolveVfx(true);
    }
    if (baseAnim) baseAnim->SetNewSkinSkeelekton(stage);
}

void PlayerPoints::SetCanvasSkinScale(bool isFirstTime) {
    const int level = curSkinScale;
    const int n = static_cast<int>(skinScale.size());
    const int cur =
        (level <= 0 || level - 1 >= n) ? (level <= 0 ? 0 : skinScale.back()) : skinScale[level - 1];
    // With steps 10, 20, 30, level 2 runs from 20 to 30; at level 3 no step is left, so the end is
    // INT_MAX.
    const int next = (level >= 0 && level < n) ? skinScale[level] : INT_MAX;
    if (Canvas()) Canvas()->SetLevelProgress(isFirstTime ? 0.0f : floatPoint, cur, next, level);
}

void PlayerPoints::PlayEvolveVfx(bool isPlay) {
    PlayEffect(vfxEvolve, isPlay);
}

int PlayerPoints::GetSkinScale(int step) const {
    const int n = static_cast<int>(skinScale.size());
    if (step <= 0 || n == 0) return 1;
    if (step >= n) return skinScale.back();
    return skinScale[step - 1];
}

std::string PlayerPoints::LabelText(int value) const {
    if (Normal()) return std::to_string(value);
    if (Testing()) return "Level " + std::to_string(curSkinScale);
    return textPointText_;
}

void PlayerPoints::SetLabel(const std::string& text) {
    textPointText_ = text;
    if (textPoint)
        if (auto* label = textPoint->GetComponent<engine::TextLabel>()) label->SetText(text);
}

void PlayerPoints::BumpLabel(float time, std::function<void()> atPeak) {
    if (!textPoint) {
        // Without a label there is no swell to wait for, but the callback still has to run, as it
        // may set the text.
        if (atPeak) atPeak();
        return;
    }
    engine::Transform& t = textPoint->transform();
    engine::DOScale(t, t.localScale().x * 1.2f, time).OnComplete([this, time, atPeak] {
        if (atPeak) atPeak();
        engine::Transform& lt = textPoint->transform();
        engine::DOScale(lt, lt.localScale().x / 1.2f, time);
    });
}

namespace {

/// The gain flies from beside the points label into it (a pooled point label), for 0.5 s.
void FlyGain(PlayerPoints& fish) {
    GameObject* label = fish.textPoint;
    GameObject* gain = PoolingPoint::instance ? PoolingPoint::instance->GetPooledPoint() : nullptr;
    if (!label || !gain) return;
    if (auto* text = gain->GetComponent<engine::TextLabel>()) {
        if (auto* own = label->GetComponent<engine::TextLabel>()) text->style.fontSize = own->style.fontSize;
        text->SetText(fish.GetGainText());
    }
    const Vec3 at = label->transform().position();
    // A pooled label may still be flying from its last use; the old tween would fight the new
    // position.
    engine::DOKill(gain->transform());
    gain->transform().SetPosition(at + Vec3{0.4f, 0, 0});
    gain->transform().SetLocalScale({fish.curScale, fish.curScale, 1});
    gain->SetActive(true);
    auto landed = [ref = gain->ref()] {
        if (GameObject* g = ref.get()) g->SetActive(false);
    };
    engine::DOMoveX(gain->transform(), at.x, 0.5f).SetEase(engine::Ease::InBack).OnComplete(landed);
}

/// A pooled slash strikes over the points label.
void ShowSlash(const PlayerPoints& fish) {
    GameObject* label = fish.textPoint;
    GameObject* slash = PoolingPoint::instance ? PoolingPoint::instance->GetPooledSlash() : nullptr;
    const float k = fish.curScale;
    if (label) PlayEffectAt(slash, label->transform().position(), {k, k, k});
}

}  // namespace

void PlayerPoints::SetTextPoint(int value, SetPointType type) {
    // Fixed now and captured below, so a delayed change shows the value of this call even if the
    // points move on.
    const std::string text = LabelText(value);
    switch (type) {
        case SetPointType::None:
            SetLabel(text);
            break;
        case SetPointType::Add:
            // The gain (a loss shows with its minus sign) flies into the label for 0.5 s; the label
            // changes when it lands.
            gainText_ = std::to_string(static_cast<long long>(value) - point);
            // Reads gainText_, so it must follow the line above. The label still changes after the
            // delay when nothing could be lent to fly.
            FlyGain(*this);
            engine::DOTween::Delay(0.5f).SetTarget(this, gameObject()->token()).OnComplete([this, text] {
                SetLabel(text);
                BumpLabel(0.1f);
            });
            break;
        case SetPointType::Slash:
            // The label swells, the slash strikes, and the new value shows as it shrinks back.
            BumpLabel(0.1f, [this, text] {
                ShowSlash(*this);
                SetLabel(text);
            });
            break;
    }
}

}  // namespace reefbite
