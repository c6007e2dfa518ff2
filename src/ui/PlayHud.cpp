#include "ui/PlayHud.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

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

enum Banner { WARNING = 0, KILL_BOSS = 1, HUNGRY = 2 };

}  // namespace

PlayHud::PlayHud() = default;
PlayHud::~PlayHud() = default;

ButtonState& PlayHud::Button(PlayButton button) {
    switch (button) {
        case PlayButton::Home:
            return btnHome;
        case PlayButton::Skip:
            return btnSkip;
        case PlayButton::Replay:
            return btnReplay;
        case PlayButton::Setting:
            break;
    }
    return btnSetting;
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
template <class T, class Find>
T* PlayHud::Resolve(std::unordered_map<const char*, Lookup<T>>& cache, const char* name, Find find) {
    Lookup<T>& slot = cache[name];
    // An element found before and destroyed since is looked up again.
    if (!slot.searched || (slot.found && !slot.ref)) {
        slot.searched = true;
        if (T* t = find(name)) {
            slot.found = true;
            if constexpr (std::is_same_v<T, GameObject>)
                slot.ref = t->ref();
            else
                slot.ref = t->template ref<T>();
        }
    }
    return slot.ref.get();
}

engine::GameObject* PlayHud::CachedObject(const char* name) const {
    return Resolve(objectCache_, name, [this](const char* n) { return view_ ? view_->Find(n) : nullptr; });
}

ui::Button* PlayHud::CachedButton(const char* name) const {
    return Resolve(buttonCache_, name,
                   [this](const char* n) { return view_ ? view_->FindButton(n) : nullptr; });
}

ui::Text* PlayHud::CachedText(const char* name) const {
    return Resolve(textCache_, name, [this](const char* n) { return view_ ? view_->FindText(n) : nullptr; });
}

void PlayHud::ForgetLookups() {
    objectCache_.clear();
    buttonCache_.clear();
    textCache_.clear();
}
void PlayHud::SyncView() {
    if (!view_) return;
    HudView& v = *view_;
    auto show = [&](const char* name, bool on) { ui::SetShown(CachedObject(name), on); };
    show("mainHome", mainHome);
    show("dialogShop", dialogShop);
    show("dialogSetting", dialogSetting);
    show("dialogNoInternet", dialogNoInternet);
    show("loadingAds", loadingAds);
    show("levelStats", levelStats);
    show("textCustomLevel", customTextShown);
    show("dialogCustomLevel", customLevel && customTextShown);
    show("tutorial", tutorShown);
    show("tutorFreeMoveAnim", tutorFreeMove);
    show("dialogLevelFish", levelStats1);
    show("dialogLevelPoint", levelStats2);
    show("dialogLevelPearl", levelStats3);
    show("hungerBar", hunger && hungerBar);
    show("levelBar", levelBar);
    show("groupButtons", groupButtons);
    show("flashScreen", flashScreen);
    show("warningAnim", warningShown);
    show("killBossAnim", killBossShown);
    show("hungryAnim", hungryShown);
    show("pearl", pearlPanel);
    ui::SetShown(v.vision, vision);

    const std::pair<const char*, const ButtonState*> buttons[] = {
        {"btnHome", &btnHome},       {"btnSkip", &btnSkip},     {"btnReplay", &btnReplay},
        {"btnSetting", &btnSetting}, {"btnReturn", &btnReturn}, {"btnCloseNoInternet", &btnCloseNoInternet}};
    for (const auto& [name, state] : buttons) {
        if (ui::Button* b = CachedButton(name)) {
            b->interactable = state->interactable;
            ui::SetShown(b, state->active);
        }
    }

    const std::pair<const char*, const std::string*> texts[] = {{"txtLevel", &txtLevel},
                                                                {"textCustomLevel", &txtCustomText},
                                                                {"textCurrentEnemies", &textCurrentEnemies},
                                                                {"textCurrentPoint", &textCurrentPoint},
                                                                {"textCurrentPearl", &textCurrentPearl},
                                                                {"textPearl", &textPearl},
                                                                {"levelSkinProgress", &levelSkinProgress},
                                                                {"curLevelSkin", &curLevelSkin}};
    for (const auto& [name, text] : texts)
        if (ui::Text* t = CachedText(name); t && t->text != *text) t->SetText(*text);

    if (v.hungerBar) {
        v.hungerBar->SetValueWithoutNotify(hungerValue);
        if (v.hungerFill) v.hungerFill->fillAmount = v.hungerBar->normalizedValue();
    }
    if (v.levelBar) {
        v.levelBar->SetValueWithoutNotify(levelBarValue);
        if (v.levelFill) v.levelFill->fillAmount = v.levelBar->normalizedValue();
    }

    // While the boss's companion shows the indicator (the boss is off screen), the marker stands on
    // the edge of the play view, on the line from the view's centre to the boss, its arrow turned
    // towards the boss; the top bar and the bottom bar stay clear.
    GameObject* marker = v.bossMarker;
    const engine::Camera* cam = engine::Camera::main();
    const LevelManager* lm = Game() ? Game()->levelManage : nullptr;
    const bool markerOn = killBoss && ui::IsShown(v.indicator) && cam && v.canvas && lm && lm->boss;
    ui::SetShown(marker, markerOn);
    if (markerOn) {
        const float scale = std::max(1e-4f, v.canvas->scaleFactor());
        const engine::Vec2 size = v.canvas->size();
        const Vec3 boss = cam->WorldToScreenPoint(lm->boss->transform().position());
        const engine::Vec2 lo{80, 170}, hi{std::max(81.0f, size.x - 80), std::max(171.0f, size.y - 330)};
        const engine::Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        engine::Vec2 d = engine::Vec2{boss.x / scale, boss.y / scale} - centre;
        if (std::fabs(d.x) + std::fabs(d.y) < 1e-4f) d = {1, 0};
        const float t = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                                 std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        marker->GetComponent<ui::RectTransform>()->SetAnchoredPosition(centre + d * std::min(t, 1.0f));
        if (marker->childCount() > 0)
            marker->GetChild(0)->transform().SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f);
    }
}

// --- level label, counters and banners -----------------------------------------------------------

void PlayHud::SetCustomText(bool isActive, const std::string& text) {
    customTextShown = isActive;
    if (isActive) txtCustomText = text;
}

void PlayHud::SetLevel(int level) {
    txtLevel = "Level " + std::to_string(level);
}
void PlayHud::SetLevel(const std::string& text) {
    txtLevel = text;
}

void PlayHud::OpenTutor(bool isOpen) {
    if (isOpen) SetCustomLevel(true);
    if (!isOpen)
        if (PlayTutor* tutor = PlayTutor::current) tutor->StopTutor();
    tutorShown = isOpen;
    SyncView();
}

void PlayHud::PlayTutorFreeMove() {
    tutorFreeMove = true;
    SyncView();
    if (view_->tutorFreeMoveAnim) view_->tutorFreeMoveAnim->Play("TutorialFreeMoveAnim");
}

void PlayHud::StopTutorFreeMove() {
    tutorFreeMove = false;
    levelStats = true;
    SetCustomLevel(true);
}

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
        t.SetLocalPosition(start);
        t.SetLocalScale({0, 0, 1});
        customLevel = true;
        SyncView();
        engine::DOLocalMove(t, shown, 1);
        engine::DOScale(t, survival ? SURVIVAL_TITLE_SCALE : 1.0f, 1);
        // Grown after 1 s, it stays 5 s, then shrinks back into the level label.
        co_await engine::WaitForSeconds(6);
        setCustomLevelIE = StartCoroutine(setCustomLevel(false));
        co_return;
    }
    bool shrunk = false;
    engine::DOLocalMove(t, start, 1);
    engine::DOScale(t, 0.0f, 1).OnComplete([this, &t, home, &shrunk] {
        customLevel = false;
        t.SetLocalPosition(home);
        t.SetLocalScale({1, 1, 1});
        shrunk = true;
    });
    // The handle stays set until the banner has shrunk, so no new banner starts halfway.
    co_await engine::WaitUntil([&shrunk] { return shrunk; });
}

void PlayHud::OpenLevelStats1(bool isOpen) {
    levelStats1 = isOpen;
}
void PlayHud::OpenLevelStats2(bool isOpen) {
    levelStats2 = isOpen;
}
void PlayHud::OpenLevelStats3(bool isOpen) {
    levelStats3 = isOpen;
}
void PlayHud::SetLevelStats1(int target, int current) {
    textCurrentEnemies = Counter("<sprite=0> ", current, target);
}
void PlayHud::SetLevelStats2(int target, int current) {
    textCurrentPoint = Counter("Point: ", current, target);
}
void PlayHud::SetLevelStats3(int target, int current) {
    textCurrentPearl = Counter("<sprite=0> ", current, target);
}

void PlayHud::OpenKillBoss(bool isOpen) {
    killBoss = isOpen;
    ui::SetShown(view_->indicator, isOpen);
    if (!isOpen) return;
    // The boss's companion moves the indicator along the camera zone's edge while the boss is away.
    if (const LevelManager* lm = Game() ? Game()->levelManage : nullptr; lm && lm->boss)
        if (Indicator* companion = lm->boss->GetComponent<Indicator>())
            companion->indicator = view_->indicator;
    StopCoroutine(warningIE);
    warningShown = false;
    warningIE = StartCoroutine(playBanner(WARNING));
}

void PlayHud::PlayAnimKillBoss() {
    ++killBossAnims;
    killBossShown = false;
    StopCoroutine(killBossIE);
    killBossIE = StartCoroutine(playBanner(KILL_BOSS));
}

void PlayHud::PlayAnimHungry() {
    hungryShown = false;
    StopCoroutine(hungryIE);
    hungryIE = StartCoroutine(playBanner(HUNGRY));
}

engine::Routine PlayHud::playBanner(int which) {
    bool& shown = which == WARNING ? warningShown : which == KILL_BOSS ? killBossShown : hungryShown;
    ui::UIAnimation* anim = which == WARNING     ? view_->warningAnim
                            : which == KILL_BOSS ? view_->killBossAnim
                                                 : view_->hungryAnim;
    co_await engine::WaitForSeconds(0.5);
    shown = true;
    SyncView();
    if (anim) anim->Play("WarningAnim");
    co_await engine::WaitForSeconds(2);
    shown = false;
}

// --- hunger, flash and death ---------------------------------------------------------------------

void PlayHud::OpenHunger(bool isOpen) {
    StopCoroutine(decreaseHungerIE);
    hunger = isOpen;
    hungerBar = isOpen;
    if (!isOpen) return;
    PlayAnimHungry();
    hungerValue = 1;
}

void PlayHud::DecreaseHunger(float time) {
    hungerTime = time;
    if (!hunger || !hungerBar) return;
    hungerValue = 1;
    StopCoroutine(decreaseHungerIE);
    decreaseHungerIE = StartCoroutine(decreaseHunger(time));
}

engine::Routine PlayHud::decreaseHunger(float value) {
    const float rate = value > 0 ? 1.0f / value : std::numeric_limits<float>::max();
    // The physics step shrinks with the game speed, so the bar stands still while the game is paused.
    while (hungerValue > 0) {
        hungerValue = std::max(0.0f, hungerValue - rate * engine::Time::fixedDeltaTime);
        co_await engine::NextFrame{};
    }
    if (Game() && Game()->isPlay) AnimHungerDead();
}

void PlayHud::FlashScreen() {
    ++flashScreens;
    StopCoroutine(flashScreenIE);
    flashScreenIE = StartCoroutine(flashScreenRoutine());
}

engine::Routine PlayHud::flashScreenRoutine() {
    flashScreen = true;
    SyncView();
    if (view_->flashScrenAnim) view_->flashScrenAnim->Play("flashScreenAnim");
    co_await engine::WaitForSeconds(0.5);
    flashScreen = false;
}
// --- bars, vision, notice -------------------------------------------------------------------------

void PlayHud::SetLevelProgress(float point, int curLevelPoint_, int nextLevelPoint_, int level) {
    levelProgressPoint = point;
    curLevelPoint = curLevelPoint_;
    nextLevelPoint = nextLevelPoint_;
    levelProgressLevel = level;
    if (nextLevelPoint_ == std::numeric_limits<int>::max()) {
        levelBarValue = 1;
        levelSkinProgress = "MAX";
        curLevelSkin.clear();
        return;
    }
    const double span = static_cast<double>(nextLevelPoint_) - curLevelPoint_;
    const double progress = span > 0 ? (static_cast<double>(point) - curLevelPoint_) / span : 1.0;
    levelBarValue = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    // nearbyint rounds in the default mode: to nearest, exact halves to the even integer.
    levelSkinProgress =
        std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(levelBarValue) * 100))) +
        "%";
    curLevelSkin = "Level " + std::to_string(level);
}

void PlayHud::OpenLevelBar(bool isOpen) {
    levelBar = isOpen;
}
void PlayHud::OpenVision(bool isOpen) {
    vision = isOpen;
}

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
    noticeTapFish = isShow;
    noticeTapFishPosition = position;
    if (isShow) {
        const engine::Camera* cam = engine::Camera::main();
        if (cam && view_->dialogNoticeTapFish && view_->canvas) {
            const float scale = std::max(1e-4f, view_->canvas->scaleFactor());
            ui::RectTransform* r = view_->dialogNoticeTapFish;
            r->SetAnchoredPosition({r->anchoredPosition().x, cam->WorldToScreenPoint(position).y / scale});
        }
    }
    StopCoroutine(EnableNoticeIE);
    EnableNoticeIE = StartCoroutine(EnableNotice(isShow));
}

engine::Routine PlayHud::EnableNotice(bool isActive) {
    GameObject* notice = view_->dialogNoticeTapFish ? view_->dialogNoticeTapFish->gameObject() : nullptr;
    ui::CanvasGroup* group = notice ? notice->GetComponent<ui::CanvasGroup>() : nullptr;
    if (!notice || !group) co_return;
    if (isActive) {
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
    textPearl = engine::TesselUtils::FormatCoin(pearl);
}

void PlayHud::SetPearl(int pearl) {
    SetPearl(pearl, true, 1.5f);
}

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
    if (isShowText && !pearlPanel) pearlPanel = true;
    DataGame* data = DataGame::instance;
    AnimAddPearl(gain, time);
    shownPearl_ = from;
    float countdown = time;
    const float step = engine::Time::fixedDeltaTime * (static_cast<float>(pearl) - from) / 1.5f;
    while (countdown >= 0) {
        // Never above the balance: a spend made meanwhile lowers it.
        const float balance = static_cast<float>(data ? data->GetCurrentPearl() : pearl);
        shownPearl_ = std::min(shownPearl_ + step, balance);
        SetTextPearl(static_cast<int>(shownPearl_));
        co_await engine::NextFrame{};
        countdown -= engine::Time::fixedDeltaTime;
    }
    const int balance = data ? data->GetCurrentPearl() : pearl;
    shownPearl_ = static_cast<float>(balance);
    SetTextPearl(balance);
    co_await engine::WaitForSeconds(1);
    if (!dialogShop) pearlPanel = false;
}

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
    flyingPearls = count;
    engine::Debug::Log("Flying pearls: " + std::to_string(count));
    PoolingPearls* pool = PoolingPearls::instance;
    if (!pool) co_return;
    // The pearls fly in their pool's space to the panel's icon, wherever the safe area put it.
    if (view_->canvas) view_->canvas->Layout(engine::Screen::width, engine::Screen::height);
    const engine::Transform& space = pool->transform();
    const engine::Vec2 at = view_->targetPearl
                                ? space.InverseTransformPoint(view_->targetPearl->transform().position().xy())
                                : engine::Vec2{};
    const Vec3 target{at.x, at.y, 0};
    for (int i = 0; i < count; ++i) {
        GameObject* p = pool->GetPooledPearls();
        if (!p) co_return;
        engine::Transform& t = p->transform();
        engine::DOKill(t);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        ui::Show(p);
        const bool last = i == count - 1;
        const Vec3 offset{engine::Random::Range(-200.0f, 200.0f), engine::Random::Range(-200.0f, 200.0f), 0};
        engine::DOLocalMove(t, offset, time / 3).OnComplete([&t, p, target, time, last] {
            engine::DOLocalMove(t, target, time / 3).SetDelay(0.02f).OnComplete([&t, p, last] {
                engine::DOScale(t, 1.2f, 0.015f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([p] {
                    ui::Hide(p);
                });
                if (!last)
                    if (MusicsManager* m = Sound()) m->PlayPearlIncrease(true);
            });
        });
        co_await engine::WaitForSeconds(0.04);
    }
}

// --- dialogs --------------------------------------------------------------------------------------

void PlayHud::OpenSetting(bool isOpen, bool askAd) {
    if (isOpen) {
        if (MusicsManager* m = Sound()) m->PlayBubble(false);
        dialogSetting = true;
        if (askAd) ShowInterstitial("Setting");
        return;
    }
    if (Game()) Game()->SetTimeScale(1);
    dialogSetting = false;
}

bool PlayHud::HasConnection() const {
    return engine::Network::reachable;
}

void PlayHud::NoConnection() {
    dialogNoInternet = true;
    engine::Debug::Log("Error. Check internet connection!");
}

void PlayHud::ShowRewarded(const std::string& placement, RewardCallback onResult) {
    IAdsClient* client = ads ? ads : static_cast<IAdsClient*>(MaxAdsClient::Existing());
    if (!client) {
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    client->ShowRewardedVideo(placement, std::move(onResult));
}

void PlayHud::ShowInterstitial(const std::string& placement) {
    IAdsClient* client = ads ? ads : static_cast<IAdsClient*>(MaxAdsClient::Existing());
    if (client) client->ShowInterstitial(placement);
}
}  // namespace reefbite
