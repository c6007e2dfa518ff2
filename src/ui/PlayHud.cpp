/*
 * Builds the HUD of a level and keeps its labels, bars, banners and dialogs in step with the game.
 * BuildView creates the view and binds flags, texts and values to its elements by name, so it has
 * to run before the methods that reach straight into the view. Callers then set plain values,
 * while effects that take time (banners, hunger, flash, pearl count-up) run as coroutines whose
 * handles let a new request stop or refuse the old one. Some elements show only when two
 * conditions agree, such as the hunger bar and the level banner, and small helpers work those out
 * again after a change. Ad requests leave through the client in ads_, or the MAX client when none
 * is set.
 */
#include "ui/PlayHud.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "data/Choices.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Visibility.h"
#include "engine/util/TesselUtils.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Indicator.h"
#include "game/items/PoolingPearls.h"
#include "game/play/LevelManager.h"
#include "game/play/PlayTutor.h"
#include "services/CanvasScalerUI.h"
#include "services/ads/IAdsClient.h"
#include "services/ads/MaxAdsClient.h"
#include "services/analytics/Analytics.h"
#include "ui/HudScene.h"
#include "ui/HudView.h"

namespace reefbite {

using namespace hud;

namespace {

using engine::GameObject;
using engine::Vec3;
namespace ui = engine::ui;

std::string Counter(const char* prefix, int current, int target) {
    return std::string(prefix) + std::to_string(current) + "/" + std::to_string(target);
}

// Passed as a plain int to playBanner and Banner, where a value that is neither WARNING nor
// KILL_BOSS counts as HUNGRY.
enum Banner { WARNING = 0, KILL_BOSS = 1, HUNGRY = 2 };

}  // namespace

PlayHud::PlayHud() = default;
// Defaulted here because HudView is a complete type in this file, which destroying the view that
// view_ owns requires.
PlayHud::~PlayHud() = default;

BoundButton& PlayHud::Button(PlayButton button) {
    switch (button) {
        case PlayButton::Home:
            return btnHome_;
        case PlayButton::Skip:
            return btnSkip_;
        case PlayButton::Replay:
            return btnReplay_;
        case PlayButton::Setting:
            break;
    }
    // The setting button is also the answer for a value outside the enum, so the function returns
    // a valid reference on every path.
    return btnSetting_;
}

engine::GameObject* PlayHud::Ui(const std::string& name) const {
    return view_ ? view_->Find(name) : nullptr;
}
engine::GameObject* PlayHud::indicatorObject() const {
    return view_ ? view_->indicator : nullptr;
}
engine::GameObject* PlayHud::visionObject() const {
    return view_ ? view_->vision : nullptr;
}

void PlayHud::SetScale() {
    if (view_ && view_->scaler) view_->scaler->SetScale();
}
void PlayHud::BuildView() {
    view_ = std::make_unique<HudView>(HudView::Build(*gameObject()));
    BindView();
}

// Ties the stored state to the elements of the view that BuildView has just made; view_ must be
// set. The names must match those the view was built with, since Find, FindButton and FindText
// look elements up by them. "textCustomLevel" is bound twice on purpose: once as a flag for
// showing it and once as a text for its words.
void PlayHud::BindView() {
    HudView& v = *view_;
    const std::pair<ShownFlag*, const char*> panels[] = {{&mainHome_, "mainHome"},
                                                         {&dialogShop_, "dialogShop"},
                                                         {&dialogSetting_, "dialogSetting"},
                                                         {&dialogNoInternet_, "dialogNoInternet"},
                                                         {&loadingAds_, "loadingAds"},
                                                         {&levelStats_, "levelStats"},
                                                         {&customTextShown_, "textCustomLevel"},
                                                         {&tutorShown_, "tutorial"},
                                                         {&tutorFreeMove_, "tutorFreeMoveAnim"},
                                                         {&levelStats1_, "dialogLevelFish"},
                                                         {&levelStats2_, "dialogLevelPoint"},
                                                         {&levelStats3_, "dialogLevelPearl"},
                                                         {&levelBar_, "levelBar"},
                                                         {&groupButtons_, "groupButtons"},
                                                         {&flashScreen_, "flashScreen"},
                                                         {&warningShown_, "warningAnim"},
                                                         {&killBossShown_, "killBossAnim"},
                                                         {&hungryShown_, "hungryAnim"},
                                                         {&pearlPanel_, "pearl"}};
    for (const auto& [flag, name] : panels) flag->Bind(v.Find(name));
    customBanner_.Bind(v.dialogCustomLevel);
    // The banner's visibility is derived from customLevel_ and customTextShown_, so it is worked
    // out once the text's flag has been bound in the loop above.
    ShowCustomBanner();
    hungerBarElement_.Bind(v.hungerBar ? v.hungerBar->gameObject() : nullptr);
    // Passing the stored value back changes no state; it only applies the combined condition to
    // the element just bound.
    ShowHungerBar(hungerBar_);
    vision_.Bind(v.vision);
    const std::pair<BoundButton*, const char*> buttons[] = {
        {&btnHome_, "btnHome"},     {&btnSkip_, "btnSkip"},
        {&btnReplay_, "btnReplay"}, {&btnSetting_, "btnSetting"},
        {&btnReturn_, "btnReturn"}, {&btnCloseNoInternet_, "btnCloseNoInternet"}};
    for (const auto& [button, name] : buttons) button->Bind(v.FindButton(name));
    const std::pair<BoundText*, const char*> texts[] = {{&txtLevel_, "txtLevel"},
                                                        {&txtCustomText_, "textCustomLevel"},
                                                        {&textCurrentEnemies_, "textCurrentEnemies"},
                                                        {&textCurrentPoint_, "textCurrentPoint"},
                                                        {&textCurrentPearl_, "textCurrentPearl"},
                                                        {&textPearl_, "textPearl"},
                                                        {&levelSkinProgress_, "levelSkinProgress"},
                                                        {&curLevelSkin_, "curLevelSkin"},
                                                        {&tutorFreeMoveText_, "tutorFreeMoveAnim.text"}};
    for (const auto& [text, name] : texts) text->Bind(v.FindText(name));
    hungerValue_.Bind(v.hungerBar, v.hungerFill);
    levelBarValue_.Bind(v.levelBar, v.levelFill);
}

// The banner needs both its own animation state and a text to show. Code that changes customLevel_
// or customTextShown_ must call this afterwards, or the banner keeps its old visibility.
void PlayHud::ShowCustomBanner() {
    customBanner_.Set(customLevel_ && customTextShown_.get());
}

// Remembers the request even while hunger is off: with hunger_ false, ShowHungerBar(true) leaves
// the element hidden but sets hungerBar_, which DecreaseHunger also tests.
void PlayHud::ShowHungerBar(bool shown) {
    hungerBar_ = shown;
    hungerBarElement_.Set(hunger_ && hungerBar_);
}

void PlayHud::UpdateBossMarker() {
    if (!view_) return;
    HudView& v = *view_;
    // While the boss's companion shows the indicator (the boss is off screen), the marker stands on
    // the edge of the play view, on the line from the view's centre to the boss, its arrow turned
    // towards the boss; the top bar and the bottom bar stay clear.
    GameObject* marker = v.bossMarker;
    const engine::Camera* cam = engine::Camera::main();
    const LevelManager* lm = Game() ? Game()->levelManage : nullptr;
    const bool markerOn = killBoss_ && ui::IsShown(v.indicator) && cam && v.canvas && lm && lm->boss;
    ui::SetShown(marker, markerOn);
    if (markerOn) {
        // Screen pixels are divided by this scale to get canvas units; the lower limit keeps the
        // divisions below from meeting zero.
        const float scale = std::max(1e-4f, v.canvas->scaleFactor());
        const engine::Vec2 size = v.canvas->size();
        const Vec3 boss = cam->WorldToScreenPoint(lm->boss->transform().position());
        // The notch, the gesture bar and the banner ad are kept clear too (half the marker's 120
        // units, and a little air, beyond whatever covers that edge).
        const engine::ScreenInsets& safe = engine::Screen::Current().safeInsets;
        const float bottomCover = (safe.bottom + engine::Screen::Current().overlayInsets.bottom) / scale;
        // The bottom limit is 170 units unless something covers more: a cover of 60 leaves it at
        // 170, a cover of 150 raises it to 220.
        const engine::Vec2 lo{80 + safe.left / scale, std::max(170.0f, bottomCover + 70)};
        // Keeping hi at least one unit beyond lo gives the rectangle a positive size even on a
        // very small or heavily covered screen.
        const engine::Vec2 hi{std::max(lo.x + 1, size.x - 80 - safe.right / scale),
                              std::max(lo.y + 1, size.y - 330 - safe.top / scale)};
        const engine::Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        engine::Vec2 d = engine::Vec2{boss.x / scale, boss.y / scale} - centre;
        // A boss exactly at the centre gives no direction, so the arrow falls back to pointing
        // right, angle 0.
        if (std::fabs(d.x) + std::fabs(d.y) < 1e-4f) d = {1, 0};
        // t is the factor that stretches d until it meets the nearer edge. With half = (400, 300)
        // and d = (800, 300) the two factors are 0.5 and 1, so t = 0.5 and the marker stands at
        // centre + (400, 150), on the right edge. The 1e9 stands in for an axis along which d does
        // not move.
        const float t = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                                 std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        // With t above 1 the boss lies inside the rectangle; the limit of 1 then puts the marker
        // at the boss's own place instead of beyond it.
        marker->GetComponent<ui::RectTransform>()->SetAnchoredPosition(centre + d * std::min(t, 1.0f));
        if (marker->childCount() > 0)
            marker->GetChild(0)->transform().SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f);
    }
}

// --- level label, counters and banners -----------------------------------------------------------

void PlayHud::SetCustomText(bool isActive, const std::string& text) {
    if (isActive) txtCustomText_.Set(text);
    customTextShown_.Set(isActive);
    ShowCustomBanner();
}

void PlayHud::SetLevel(int level) {
    txtLevel_.Set("Level " + std::to_string(level));
}
void PlayHud::SetLevel(const std::string& text) {
    txtLevel_.Set(text);
}

// Opening also asks for the level banner, a request that is dropped if a banner is already
// running. Closing first stops the current tutor, if there is one, and then hides the panel.
void PlayHud::OpenTutor(bool isOpen) {
    if (isOpen) SetCustomLevel(true);
    if (!isOpen)
        if (PlayTutor* tutor = PlayTutor::current) tutor->StopTutor();
    tutorShown_.Set(isOpen);
}

// Testing mode is checked first because its hint speaks of the stick whatever steering is saved;
// the steering choice matters only in the other modes.
std::string PlayHud::FreeMoveHint() {
    if (DataGame::GetGameMode() == GameMode::Testing) return "Hold and drag the stick to swim";
    return DataGame::GetSteering() == Steering::Drag ? "Drag: your fish follows your finger"
                                                     : "Tap where your fish should swim";
}

void PlayHud::PlayTutorFreeMove() {
    tutorFreeMoveText_.Set(FreeMoveHint());
    tutorFreeMove_.Set(true);
    if (view_->tutorFreeMoveAnim) view_->tutorFreeMoveAnim->Play("TutorialFreeMoveAnim");
}

// Ends the hint and brings in what the level shows next: the statistics panel and the level
// banner.
void PlayHud::StopTutorFreeMove() {
    tutorFreeMove_.Set(false);
    levelStats_.Set(true);
    SetCustomLevel(true);
}

// Requests are refused, not queued, while a banner is running. A call with false during the 6 s
// display is therefore ignored, and the banner closes by its own timing: 1 s growing, 5 s
// standing, 1 s shrinking.
void PlayHud::SetCustomLevel(bool isActive) {
    if (setCustomLevelIE.running()) return;
    setCustomLevelIE = StartCoroutine(setCustomLevel(isActive));
}

engine::Routine PlayHud::setCustomLevel(bool isActive) {
    GameObject* banner = view_->dialogCustomLevel;
    GameObject* label = view_->levelLabel;
    if (!banner || !label) co_return;
    engine::Transform& t = banner->transform();
    const Vec3 home = t.localPosition();
    const Vec3 start = label->transform().localPosition();
    if (isActive) {
        // In survival the title ("Highest level: 3") grows only a little, to just under the level
        // label: the top edge the steered fish never reaches, not the middle of the sea.
        const bool survival = DataGame::GetGameMode() == GameMode::Testing;
        const Vec3 shown = survival ? start + Vec3{0, SURVIVAL_TITLE_DROP, 0} : home;
        // Place and zero scale are set before the banner is made visible, so it never appears for
        // a frame at full size in its resting place.
        t.SetLocalPosition(start);
        t.SetLocalScale({0, 0, 1});
        customLevel_ = true;
        ShowCustomBanner();
        engine::DOLocalMove(t, shown, 1);
        engine::DOScale(t, survival ? SURVIVAL_TITLE_SCALE : 1.0f, 1);
        // Grown after 1 s, it stays 5 s, then shrinks back into the level label.
        co_await engine::WaitForSeconds(6);
        // Starts the closing run directly, because SetCustomLevel would refuse it: this routine is
        // still running and holds the handle. The handle passes straight to the new run, so the
        // banner counts as busy throughout.
        setCustomLevelIE = StartCoroutine(setCustomLevel(false));
        co_return;
    }
    bool shrunk = false;
    engine::DOLocalMove(t, start, 1);
    engine::DOScale(t, 0.0f, 1).OnComplete([this, &t, home, &shrunk] {
        customLevel_ = false;
        ShowCustomBanner();
        t.SetLocalPosition(home);
        t.SetLocalScale({1, 1, 1});
        shrunk = true;
    });
    // The handle stays set until the banner has shrunk, so no new banner starts halfway.
    co_await engine::WaitUntil([&shrunk] { return shrunk; });
}

// Gives the part of the screen, in pixels with y upwards, that neither the system's covers nor the
// HUD's edge pieces take. The result is cached under the frame number and the screen size, so a
// change of size within a frame is measured again. Without a view it is just the uncovered screen.
engine::Rect PlayHud::FreeScreen() const {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Current().width),
                              static_cast<float>(engine::Screen::Current().height)};
    const engine::Rect clear = ui::RectTransform::UncoveredScreen(ui::SafeArea::Clear, screen);
    if (!view_) return clear;
    // Asked for by every label and every physics step: measured once a frame, on this frame's layout.
    if (freeScreenFrame_ == engine::Time::Current().frameCount && freeScreenSize_ == screen)
        return freeScreen_;
    freeScreenFrame_ = engine::Time::Current().frameCount;
    freeScreenSize_ = screen;
    if (const GameObject* safe = view_->Find("hudSafe"))
        if (auto* canvas = safe->GetComponentInParent<ui::Canvas>())
            canvas->Layout(engine::Screen::Current().width, engine::Screen::Current().height);
    // This is also the answer if the pieces leave no height between them, so callers do not get a
    // rectangle of negative height from that case.
    freeScreen_ = clear;
    float top = clear.Max().y, bottom = clear.Min().y;
    // Every shown piece of the HUD along the top edge pushes the free part's top down under it, and
    // along the bottom edge its bottom up over it. A piece out in the sea (the level's banner while it
    // shows, half-way down) is no edge: counted, it would push every label below it up over it.
    auto take = [&](const GameObject* g) {
        if (!g || !g->activeInHierarchy()) return;
        const auto* rt = g->GetComponent<ui::RectTransform>();
        if (!rt) return;
        const engine::Rect r = rt->screenRect();
        if (r.size.x <= 0 || r.size.y <= 0) return;
        const float edge = clear.size.y * EDGE_SHARE;
        if (r.Min().y >= clear.Max().y - edge)
            top = std::min(top, r.Min().y);
        else if (r.Max().y <= clear.Min().y + edge)
            bottom = std::max(bottom, r.Max().y);
    };
    // The buttons are measured one by one rather than by their group's rectangle, which may span
    // empty space between or around them.
    if (const GameObject* group = view_->Find("groupButtons"))
        for (const ui::Button* b : group->GetComponentsInChildren<ui::Button>()) take(b->gameObject());
    for (const char* name : {"levelLabel", "dialogLevelFish", "dialogLevelPoint", "dialogLevelPearl",
                             "hungerBar", "levelBar", "textCustomLevel"})
        take(view_->Find(name));
    take(view_->dialogCustomLevel);
    // A rectangle is made from its centre and size. With a label reaching down to 1800 and a bar
    // reaching up to 150, the centre's y is 975 and the height 1650; the width stays that of the
    // clear screen.
    if (top > bottom)
        freeScreen_ = engine::Rect{{clear.center.x, (top + bottom) * 0.5f}, {clear.size.x, top - bottom}};
    return freeScreen_;
}

void PlayHud::OpenLevelStats1(bool isOpen) {
    levelStats1_.Set(isOpen);
}
void PlayHud::OpenLevelStats2(bool isOpen) {
    levelStats2_.Set(isOpen);
}
void PlayHud::OpenLevelStats3(bool isOpen) {
    levelStats3_.Set(isOpen);
}
// The target comes first here, while Counter takes the current value first: SetLevelStats1(10, 3)
// writes "<sprite=0> 3/10". The two methods below have the same order.
void PlayHud::SetLevelStats1(int target, int current) {
    textCurrentEnemies_.Set(Counter("<sprite=0> ", current, target));
}
void PlayHud::SetLevelStats2(int target, int current) {
    textCurrentPoint_.Set(Counter("Point: ", current, target));
}
void PlayHud::SetLevelStats3(int target, int current) {
    textCurrentPearl_.Set(Counter("<sprite=0> ", current, target));
}

// killBoss_ lets UpdateBossMarker show its marker, but only while the indicator is shown too. The
// companion receives the indicator object here, so the boss must already be set in the level
// manager when this opens.
void PlayHud::OpenKillBoss(bool isOpen) {
    killBoss_ = isOpen;
    ui::SetShown(view_->indicator, isOpen);
    if (!isOpen) return;
    // The boss's companion moves the indicator along the camera zone's edge while the boss is away.
    if (const LevelManager* lm = Game() ? Game()->levelManage : nullptr; lm && lm->boss)
        if (Indicator* companion = lm->boss->GetComponent<Indicator>())
            companion->indicator = view_->indicator;
    // A stopped banner routine does not reach the line that hides its banner, so the flag is
    // cleared by hand. Otherwise an interrupted warning would stay visible through the new one's
    // 0.5 s delay.
    StopCoroutine(warningIE);
    warningShown_.Set(false);
    warningIE = StartCoroutine(playBanner(WARNING));
}

void PlayHud::PlayAnimKillBoss() {
    ++killBossAnims_;
    killBossShown_.Set(false);
    StopCoroutine(killBossIE);
    killBossIE = StartCoroutine(playBanner(KILL_BOSS));
}

void PlayHud::PlayAnimHungry() {
    hungryShown_.Set(false);
    StopCoroutine(hungryIE);
    hungryIE = StartCoroutine(playBanner(HUNGRY));
}

ShownFlag& PlayHud::Banner(int which) {
    return which == WARNING ? warningShown_ : which == KILL_BOSS ? killBossShown_ : hungryShown_;
}

// One timing serves the three banners: 0.5 s of delay, then 2 s on screen, 2.5 s in all. They also
// share the clip name "WarningAnim", played on three different animation objects.
engine::Routine PlayHud::playBanner(int which) {
    ShownFlag& shown = Banner(which);
    ui::UIAnimation* anim = which == WARNING     ? view_->warningAnim
                            : which == KILL_BOSS ? view_->killBossAnim
                                                 : view_->hungryAnim;
    co_await engine::WaitForSeconds(0.5);
    shown.Set(true);
    if (anim) anim->Play("WarningAnim");
    co_await engine::WaitForSeconds(2);
    shown.Set(false);
}

// --- hunger, flash and death ---------------------------------------------------------------------

void PlayHud::OpenHunger(bool isOpen) {
    // Stopped whether hunger opens or closes: a drain left over from before would go on lowering
    // the bar that is refilled below, and could still end the level.
    StopCoroutine(decreaseHungerIE);
    hunger_ = isOpen;
    ShowHungerBar(isOpen);
    if (!isOpen) return;
    PlayAnimHungry();
    // The bar is full but stands still; it starts to drain when DecreaseHunger is called.
    hungerValue_.Set(1);
}

// Refills the bar and drains it over `time` seconds, replacing a drain under way. The time is
// stored even when hunger or its bar is off and nothing starts.
void PlayHud::DecreaseHunger(float time) {
    hungerTime_ = time;
    if (!hunger_ || !hungerBar_) return;
    hungerValue_.Set(1);
    StopCoroutine(decreaseHungerIE);
    decreaseHungerIE = StartCoroutine(decreaseHunger(time));
}

engine::Routine PlayHud::decreaseHunger(float value) {
    // A value of 8 lowers the bar by 0.125 a second. Zero or less would divide by zero or fill the
    // bar, so it gets the largest rate instead, which empties the bar on the next frame in which
    // game time moves.
    const float rate = value > 0 ? 1.0f / value : std::numeric_limits<float>::max();
    // Game seconds: the bar lasts `value` seconds at any frame rate, slows with slow motion and stands
    // still while the game is paused.
    while (true) {
        while (hungerValue_.get() > 0) {
            co_await engine::NextFrame{};
            hungerValue_.Set(std::max(0.0f, hungerValue_.get() - rate * engine::Time::Current().deltaTime));
        }
        // The level may have ended while the bar ran down; an empty bar must not then turn into a
        // loss.
        if (!Game() || !Game()->isPlay()) co_return;
        // Gentle play: starving costs points and the bar fills again.
        if (PlayerController* p = Player(); p && p->TakeGentleHit()) {
            // The refill comes before `continue`, so the inner loop has something to drain again
            // and the fish gets another full period.
            hungerValue_.Set(1);
            continue;
        }
        Game()->LoseBy(LoseReason::Starved);
        AnimHungerDead();
        co_return;
    }
}

void PlayHud::FlashScreen() {
    ++flashScreens_;
    // Without this stop, the turn-off of an earlier flash would cut the new one short.
    StopCoroutine(flashScreenIE);
    flashScreenIE = StartCoroutine(flashScreenRoutine());
}

engine::Routine PlayHud::flashScreenRoutine() {
    // Calm motion: a slow, faint glow at the edges in place of the quick flash.
    const bool calm = Choices::GetCalmMotion();
    // The choice was read once, just above, so the clip and the time waited for it stay a matching
    // pair even if the setting changes during the flash.
    flashScreen_.Set(true);
    if (view_->flashScrenAnim) view_->flashScrenAnim->Play(calm ? "flashScreenCalm" : "flashScreenAnim");
    co_await engine::WaitForSeconds(calm ? FLASH_CALM_TIME : FLASH_TIME);
    flashScreen_.Set(false);
}
// --- bars, vision, notice -------------------------------------------------------------------------

void PlayHud::SetLevelProgress(float point, int curLevelPoint_, int nextLevelPoint_, int level) {
    levelProgressPoint_ = point;
    levelProgressFrom_ = curLevelPoint_;
    levelProgressTo_ = nextLevelPoint_;
    levelProgressLevel_ = level;
    // The largest int as the next threshold means there is no further level: the bar is full and
    // no percentage is worked out.
    if (nextLevelPoint_ == std::numeric_limits<int>::max()) {
        levelBarValue_.Set(1);
        levelSkinProgress_.Set("MAX");
        curLevelSkin_.Set("");
        return;
    }
    // Subtracting as doubles avoids int overflow and keeps large point counts exact. With 150
    // points between 100 and 300 the progress is 50 / 200 = 0.25, written as "25%"; an empty span
    // counts as complete, and points below the start are clamped to 0.
    const double span = static_cast<double>(nextLevelPoint_) - curLevelPoint_;
    const double progress = span > 0 ? (static_cast<double>(point) - curLevelPoint_) / span : 1.0;
    const float bar = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    levelBarValue_.Set(bar);
    // nearbyint rounds in the default mode: to nearest, exact halves to the even integer.
    levelSkinProgress_.Set(
        std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(bar) * 100))) + "%");
    curLevelSkin_.Set("Level " + std::to_string(level));
}

void PlayHud::OpenLevelBar(bool isOpen) {
    levelBar_.Set(isOpen);
}
void PlayHud::OpenVision(bool isOpen) {
    vision_.Set(isOpen);
}

// The vision object follows the player and visionChild the camera. Only x and y are taken, with z
// set to 0, so neither inherits the depth of what it follows.
void PlayHud::MoveVision() {
    if (PlayerController* p = Player()) {
        const Vec3 at = p->transform().position();
        view_->vision->transform().SetPosition({at.x, at.y, 0});
    }
    if (const engine::Camera* cam = engine::Camera::main()) {
        const Vec3 at = cam->transform().position();
        view_->visionChild->transform().SetPosition({at.x, at.y, 0});
    }
}

void PlayHud::SetNoticeTapFish(engine::Vec3 position, bool isShow) {
    noticeTapFish_ = isShow;
    noticeTapFishPosition_ = position;
    if (isShow) {
        const engine::Camera* cam = engine::Camera::main();
        if (cam && view_->dialogNoticeTapFish && view_->canvas) {
            const float scale = std::max(1e-4f, view_->canvas->scaleFactor());
            ui::RectTransform* r = view_->dialogNoticeTapFish;
            // Only the height follows the fish; x keeps its layout value. A screen height of 900
            // pixels at a canvas scale of 1.5 becomes 600 units.
            r->SetAnchoredPosition({r->anchoredPosition().x, cam->WorldToScreenPoint(position).y / scale});
        }
    }
    StopCoroutine(EnableNoticeIE);
    EnableNoticeIE = StartCoroutine(EnableNotice(isShow));
}

// A call with true fades in, holds and then runs on into the fade-out, while one with false starts
// at the fade-out. The 0.5 s wait includes the 0.2 s fade-in, so the notice stands at full
// strength for about 0.3 s.
engine::Routine PlayHud::EnableNotice(bool isActive) {
    GameObject* notice = view_->dialogNoticeTapFish ? view_->dialogNoticeTapFish->gameObject() : nullptr;
    ui::CanvasGroup* group = notice ? notice->GetComponent<ui::CanvasGroup>() : nullptr;
    if (!notice || !group) co_return;
    if (isActive) {
        // Alpha starts from 0 only if the notice was hidden; when it is shown again during a fade,
        // it goes on from its present alpha without a blink.
        if (!notice->activeSelf()) group->alpha = 0;
        ui::Show(notice);
        ui::DOFade(*group, 1, 0.2f);
        co_await engine::WaitForSeconds(0.5);
    }
    ui::DOFade(*group, 0, 0.2f);
    co_await engine::WaitForSeconds(0.2);
    ui::Hide(notice);
}

// --- pearls ---------------------------------------------------------------------------------------

void PlayHud::SetTextPearl(int pearl) {
    textPearl_.Set(engine::TesselUtils::FormatCoin(pearl));
}

void PlayHud::SetPearl(int pearl) {
    SetPearl(pearl, true, 1.5f);
}

// `pearl` is the new balance, not a change to it. A lower balance is saved and shown at once,
// without animation; going from 100 to 70 adds 30 to the total spent. Otherwise the difference
// counts as earned and the counter runs up to it. Without a DataGame the old balance is taken as 0
// and nothing is saved.
void PlayHud::SetPearl(int pearl, bool isShowText, float time) {
    DataGame* data = DataGame::instance;
    const int saved = data ? data->GetCurrentPearl() : 0;
    if (pearl < saved) {
        if (data) {
            data->SetCurrentPearl(pearl);
            if (data->GetCurrentPearl() != pearl) return;  // refused (a negative balance): nothing spent
            data->SetTotalSpent(data->GetTotalSpent() + (saved - pearl));
            Analytics::LogTotalSpent(std::to_string(DataGame::TOTAL_SPENT));
        }
        // A count-up still running goes on from here towards the new balance and never shows more.
        SetTextPearl(pearl);
        shownPearl_ = std::min(shownPearl_, static_cast<float>(pearl));
        return;
    }
    // A count-up under way goes on from what it shows.
    const float from = setPearlIE.running() ? shownPearl_ : static_cast<float>(saved);
    // `from` had to be read before this stop, while the handle still told whether a count-up was
    // running. If a run from 100 to 160 shows 120 when the balance becomes 200, the new run starts
    // at 120, yet the gain recorded is 40.
    StopCoroutine(setPearlIE);
    // The balance is saved at once: a spend, a second gain or the game closing during the count-up
    // loses nothing; the count-up is only what the counter shows.
    const int gain = pearl - saved;
    if (data) {
        data->SetCurrentPearl(pearl);
        data->SetTotalEarned(data->GetTotalEarned() + gain);
        Analytics::LogTotalEarned(std::to_string(DataGame::TOTAL_EARNED));
    }
    setPearlIE = StartCoroutine(setPearl(pearl, isShowText, time, from, gain));
}

engine::Routine PlayHud::setPearl(int pearl, bool isShowText, float time, float from, int gain) {
    if (isShowText && !pearlPanel_.get()) pearlPanel_.Set(true);
    DataGame* data = DataGame::instance;
    AnimAddPearl(gain, time);
    shownPearl_ = from;
    float countdown = time;
    // For the default 1.5 s, a run from 100 to 160 goes up by 40 pearls a second.
    const float rate = (static_cast<float>(pearl) - from) / 1.5f;  // pearls a game second
    while (countdown >= 0) {
        // Never above the balance: a spend made meanwhile lowers it.
        const float balance = static_cast<float>(data ? data->GetCurrentPearl() : pearl);
        shownPearl_ = std::min(shownPearl_ + rate * engine::Time::Current().deltaTime, balance);
        SetTextPearl(static_cast<int>(shownPearl_));
        co_await engine::NextFrame{};
        countdown -= engine::Time::Current().deltaTime;
    }
    const int balance = data ? data->GetCurrentPearl() : pearl;
    // The frame steps seldom land exactly on the balance, so the last value is set outright, from
    // the balance as it is now.
    shownPearl_ = static_cast<float>(balance);
    SetTextPearl(balance);
    co_await engine::WaitForSeconds(1);
    // The shop uses the same panel, so it is left on while the shop is open.
    if (!dialogShop_.get()) pearlPanel_.Set(false);
}

// Grows in steps and stops at 20, so a large gain does not flood the screen: 7 pearls gained send
// 5, 49 send 15 and 500 send 20.
int PlayHud::FlyingPearlCount(int pearl) {
    if (pearl >= 50) return 20;
    if (pearl >= 20) return 15;
    if (pearl >= 10) return 10;
    if (pearl >= 5) return 5;
    return 1;
}

void PlayHud::AnimAddPearl(int pearl, float time) {
    StopCoroutine(addPearlIE);
    addPearlIE = StartCoroutine(animAddPearl(pearl, time));
}

engine::Routine PlayHud::animAddPearl(int pearl, float time) {
    const int count = FlyingPearlCount(pearl);
    flyingPearls_ = count;
    engine::Debug::Log("Flying pearls: " + std::to_string(count));
    PoolingPearls* pool = PoolingPearls::instance;
    if (!pool) co_return;
    // The pearls fly in their pool's space to the panel's icon, wherever the safe area put it.
    if (view_->canvas)
        view_->canvas->Layout(engine::Screen::Current().width, engine::Screen::Current().height);
    // DOLocalMove works in local coordinates, so the icon's world position is converted into the
    // pool's space before it can serve as the target.
    const engine::Transform& space = pool->transform();
    const engine::Vec2 at = view_->targetPearl
                                ? space.InverseTransformPoint(view_->targetPearl->transform().position().xy())
                                : engine::Vec2{};
    const Vec3 target{at.x, at.y, 0};
    for (int i = 0; i < count; ++i) {
        GameObject* p = pool->GetPooledPearls();
        if (!p) co_return;
        engine::Transform& t = p->transform();
        // A pooled pearl may still carry tweens from an earlier flight; they would pull against
        // the new ones and could hide it too soon.
        engine::DOKill(t);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        ui::Show(p);
        const bool last = i == count - 1;
        const Vec3 offset{engine::Random::Range(-200.0f, 200.0f), engine::Random::Range(-200.0f, 200.0f), 0};
        // The flight has three stages chained by callbacks. For a time of 1.5 s: 0.5 s scattering,
        // a 0.02 s delay, 0.5 s to the icon, then a short pulse before hiding. The callbacks copy
        // target, time and last because they run after this pass of the loop is over.
        engine::DOLocalMove(t, offset, time / 3).OnComplete([&t, p, target, time, last] {
            engine::DOLocalMove(t, target, time / 3).SetDelay(0.02f).OnComplete([&t, p, last] {
                engine::DOScale(t, 1.2f, 0.015f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([p] {
                    ui::Hide(p);
                });
                if (!last)
                    if (MusicsManager* m = Sound()) m->PlayPearlIncrease(true);
            });
        });
        // Staggers the launches: 20 pearls leave over about 0.8 s.
        co_await engine::WaitForSeconds(0.04);
    }
}

// --- dialogs --------------------------------------------------------------------------------------

void PlayHud::OpenSetting(bool isOpen, bool askAd) {
    if (isOpen) {
        if (MusicsManager* m = Sound()) m->PlayBubble(false);
        dialogSetting_.Set(true);
        if (askAd) ShowInterstitial("Setting");
        return;
    }
    // Closing puts the game back to normal speed; opening does not change the speed here.
    if (Game()) Game()->SetTimeScale(1);
    dialogSetting_.Set(false);
}

void PlayHud::ShowShop(bool isOpen) {
    dialogShop_.Set(isOpen);
    pearlPanel_.Set(isOpen);
}

// Works only during play. Closing the settings also restores the time scale, so the hunger drain
// is stopped afterwards; running on behind the home, it could starve the fish.
void PlayHud::GoHome() {
    if (!Game() || !Game()->isPlay()) return;
    if (openMainHome_) openMainHome_(true);
    OpenSetting(false);
    if (hunger_ && hungerBar_) StopCoroutine(decreaseHungerIE);
}

bool PlayHud::HasConnection() const {
    return engine::Network::reachable;
}

void PlayHud::NoConnection() {
    dialogNoInternet_.Set(true);
    engine::Debug::Log("Error. Check internet connection!");
}

void PlayHud::ShowRewarded(const std::string& placement, RewardCallback onResult) {
    IAdsClient* client = ads_ ? ads_ : static_cast<IAdsClient*>(MaxAdsClient::Instance());
    if (!client) {
        // With no client the callback still gets an answer, at once, so a caller waiting for the
        // result is not left hanging.
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    client->ShowRewardedVideo(placement, std::move(onResult));
}

void PlayHud::ShowInterstitial(const std::string& placement) {
    IAdsClient* client = ads_ ? ads_ : static_cast<IAdsClient*>(MaxAdsClient::Instance());
    if (client) client->ShowInterstitial(placement);
}
}  // namespace reefbite
