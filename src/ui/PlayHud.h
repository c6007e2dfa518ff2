#pragma once
// The in-play display: level title and custom text, goal counters, hunger and size-step bars, vision,
// warning banners, the pearl panel, the tap notice and the settings and no-internet dialogs.
//
// How it works: the HUD's state is private. Each value that an element shows is bound to that
// element once, when the view is built (HudBinding.h), and every operation that changes a value
// updates its element there and then; readers (the state dump, the bot, tests) ask through the const
// accessors below. Moves, fades and scales run on the UI objects themselves, as tweens and named UI
// animations. The result screens (ResultScreens) and the bonus bar (BonusBar) build on this class;
// CanvasManager puts them together.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/play/PlayDisplay.h"
#include "services/ads/ShowResult.h"
#include "ui/HudBinding.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class IAdsClient;
struct HudView;

class PlayHud : public engine::Component, public PlayDisplay {
public:
    /// The survival title's size and its place under the level label (canvas units).
    static constexpr float SURVIVAL_TITLE_SCALE = 0.62f;
    static constexpr float SURVIVAL_TITLE_DROP = -96;
    /// One flash of the screen's edges, seconds; with calm motion a slower, fainter glow.
    static constexpr float FLASH_TIME = 0.5f;
    static constexpr float FLASH_CALM_TIME = 1.4f;

    PlayHud();
    ~PlayHud() override;

    /// The UI object of that name ("dialogWin", "btnNext", "hungerBar", ...), or nullptr.
    engine::GameObject* Ui(const std::string& name) const;
    /// The world point the boss's marker follows (the boss companion moves it).
    engine::GameObject* indicatorObject() const;
    /// The darkness of night levels (light scrolls scale it).
    engine::GameObject* visionObject() const override;
    /// Matches the canvas to the screen: by height when height / width is below 2, else by width.
    void SetScale();
    /// Puts the boss's marker on the view's edge towards the boss (every frame: the boss moves).
    void UpdateBossMarker();

    // --- what the HUD shows (the state dump, the bot and tests read it here) ---
    bool mainHome() const { return mainHome_.get(); }
    bool dialogShop() const { return dialogShop_.get(); }
    bool dialogSetting() const { return dialogSetting_.get(); }
    bool dialogNoInternet() const { return dialogNoInternet_.get(); }
    bool loadingAds() const { return loadingAds_.get(); }
    bool levelStats() const { return levelStats_.get(); }
    bool hunger() const { return hunger_; }
    /// The hunger bar on screen: a hunger level's bar not hidden by the player being eaten.
    bool hungerBarShown() const { return hunger_ && hungerBar_; }
    bool vision() const { return vision_.get(); }
    bool killBoss() const { return killBoss_; }
    bool levelBar() const { return levelBar_.get(); }
    bool pearlPanel() const { return pearlPanel_.get(); }
    bool groupButtons() const { return groupButtons_.get(); }
    bool tutorFreeMove() const { return tutorFreeMove_.get(); }
    /// What the free-move hint says: how the steering in force moves the fish.
    static std::string FreeMoveHint();
    bool noticeTapFish() const { return noticeTapFish_; }
    engine::Vec3 noticeTapFishPosition() const { return noticeTapFishPosition_; }
    bool flashScreenShown() const { return flashScreen_.get(); }
    /// The screen flash and the kill-the-boss animation count their requests.
    int flashScreens() const { return flashScreens_; }
    int killBossAnims() const { return killBossAnims_; }
    /// Bar values, 0..1.
    float hungerValue() const { return hungerValue_.get(); }
    float levelBarValue() const { return levelBarValue_.get(); }
    /// Seconds a full hunger bar lasts in this level.
    float hungerTime() const { return hungerTime_; }
    /// Pearls in the last flying-pearl animation.
    int flyingPearls() const { return flyingPearls_; }
    const std::string& txtLevel() const { return txtLevel_.get(); }
    const std::string& txtCustomText() const { return txtCustomText_.get(); }
    const std::string& textCurrentEnemies() const { return textCurrentEnemies_.get(); }
    const std::string& textCurrentPoint() const { return textCurrentPoint_.get(); }
    const std::string& textCurrentPearl() const { return textCurrentPearl_.get(); }
    const std::string& textPearl() const { return textPearl_.get(); }
    const std::string& levelSkinProgress() const { return levelSkinProgress_.get(); }
    const std::string& curLevelSkin() const { return curLevelSkin_.get(); }
    ButtonState btnHome() const { return btnHome_.get(); }

    // --- operations ---
    /// The ad client rewarded videos and interstitials go to; null: the game's client, if it exists.
    void SetAdsClient(IAdsClient* client) { ads_ = client; }
    /// The main home's opening (true) and closing routine; the home button runs it during play.
    void SetMainHomeOpener(std::function<void(bool)> opener) { openMainHome_ = std::move(opener); }
    /// Shows the main home over play (true) or play (false), at once.
    void ShowMainHome(bool shown) { mainHome_.Set(shown); }
    /// The shop over the home with the pearl counter (true), or neither.
    void ShowShop(bool isOpen);
    void SetHunger(float hunger) { hungerValue_.Set(hunger); }
    void PlayAnimHungry();
    void SetPearl(int pearl);
    /// Changes the balance to `pearl`: a spending at once, a gain counted up over `time` seconds.
    void SetPearl(int pearl, bool isShowText, float time) override;
    /// Flies pearls from the middle of the pearl panel into its icon.
    void AnimAddPearl(int pearl, float time);
    /// The number of flying pearls for a gain of `pearl`.
    static int FlyingPearlCount(int pearl);
    void EnableLoadingAds(bool isEnable) { loadingAds_.Set(isEnable); }
    /// Opens (asking for an interstitial, unless `askAd` is false) or closes the settings.
    void OpenSetting(bool isOpen, bool askAd = true);

    /// Shows `text` as the level's title when `isActive`, else hides the title.
    void SetCustomText(bool isActive, const std::string& text) override;
    /// The level label: "Level " followed by the number.
    void SetLevel(int level) override;
    void SetLevel(const std::string& text);
    void OpenTutor(bool isOpen) override;
    void PlayTutorFreeMove() override;
    void StopTutorFreeMove() override;
    void SetCustomLevel(bool isActive) override;
    void OpenLevelStats1(bool isOpen) override;
    void OpenLevelStats2(bool isOpen) override;
    void OpenLevelStats3(bool isOpen) override;
    /// "<sprite=0> current/target" on the fish counter.
    void SetLevelStats1(int target, int current) override;
    /// "Point: current/target".
    void SetLevelStats2(int target, int current) override;
    /// "<sprite=0> current/target" on the pearl counter.
    void SetLevelStats3(int target, int current) override;
    void OpenKillBoss(bool isOpen) override;
    void OpenHunger(bool isOpen) override;
    void OpenVision(bool isOpen) override;
    void OpenLevelBar(bool isOpen) override;
    /// Starts draining a full hunger bar over `hungerTime` seconds.
    void DecreaseHunger(float time) override;
    void SetNoticeTapFish(engine::Vec3 position, bool isShow) override;
    void SetTextPearl(int pearl);
    void OpenNoInternet(bool isOpen) override { dialogNoInternet_.Set(isOpen); }
    void FlashScreen() override;
    void PlayAnimKillBoss() override;
    /// Moves the darkness overlay's vision circle with the player fish.
    void MoveVision() override;
    /// The size-step bar: progress from curLevelPoint_ to nextLevelPoint_, "MAX" at the last step.
    void SetLevelProgress(float point, int curLevelPoint_, int nextLevelPoint_, int level) override;

    bool IsMainHomeShown() const override { return mainHome_.get(); }
    engine::Rect FreeScreen() const override;
    /// How far in from the top or bottom edge (a share of the screen's height) a piece of the HUD must
    /// lie to cut the free part; one further in stands over the sea.
    static constexpr float EDGE_SHARE = 0.35f;
    bool IsTutorFreeMoveShown() const override { return tutorFreeMove_.get(); }
    void SetButtonShown(PlayButton button, bool shown) override { Button(button).SetShown(shown); }
    void SetButtonEnabled(PlayButton button, bool enabled) override {
        Button(button).SetInteractable(enabled);
    }
    void ShowPlayButtons(bool shown) override { groupButtons_.Set(shown); }
    void ShowHungerBar(bool shown) override;
    void ShowLevelStats(bool shown) override { levelStats_.Set(shown); }

protected:
    /// Builds the view under the controller's object and binds every shown value to its element.
    void BuildView();
    HudView& view() const { return *view_; }
    bool hasView() const { return view_ != nullptr; }
    BoundButton& Button(PlayButton button);
    /// The home button during play: the main home opens and the hunger bar stops draining.
    void GoHome();
    /// The rewarded video through the ad client; Failed at once when there is none.
    void ShowRewarded(const std::string& placement, RewardCallback onResult);
    void ShowInterstitial(const std::string& placement);
    bool HasConnection() const;
    void NoConnection();

private:
    void BindView();
    /// The level title's banner shows while it is grown and a title is set.
    void ShowCustomBanner();
    engine::Routine setCustomLevel(bool isActive);
    engine::Routine decreaseHunger(float value);
    engine::Routine playBanner(int which);
    engine::Routine flashScreenRoutine();
    engine::Routine setPearl(int pearl, bool isShowText, float time, float from, int gain);
    engine::Routine animAddPearl(int pearl, float time);
    engine::Routine EnableNotice(bool isActive);
    ShownFlag& Banner(int which);

    std::unique_ptr<HudView> view_;
    mutable engine::Rect freeScreen_{};
    mutable engine::Vec2 freeScreenSize_{};
    mutable long long freeScreenFrame_ = -1;

    // Screens and panels (shown while set).
    ShownFlag mainHome_, dialogShop_, dialogSetting_, dialogNoInternet_, loadingAds_;
    ShownFlag levelStats_{true};
    ShownFlag customTextShown_, tutorShown_, tutorFreeMove_;
    ShownFlag levelStats1_, levelStats2_, levelStats3_, levelBar_;
    ShownFlag groupButtons_{true};
    ShownFlag flashScreen_, pearlPanel_;
    /// Warning banners on screen.
    ShownFlag warningShown_, killBossShown_, hungryShown_;
    ShownFlag vision_;
    /// The level title's banner, shown while the title has grown out of the level label with a
    /// title set; the hunger bar's element, shown in hunger levels while hungerBar_ is set.
    ShownFlag customBanner_, hungerBarElement_;
    bool customLevel_ = false;
    bool killBoss_ = false, hunger_ = false;
    /// Hidden while the player fish is being eaten; shown only in hunger levels.
    bool hungerBar_ = true;
    bool noticeTapFish_ = false;
    engine::Vec3 noticeTapFishPosition_{};
    float hungerTime_ = 0;

    // Labels.
    BoundText txtLevel_, txtCustomText_, textCurrentEnemies_, textCurrentPoint_, textCurrentPearl_;
    BoundText textPearl_{"0"};
    BoundText levelSkinProgress_{"0%"};
    BoundText curLevelSkin_;
    BoundText tutorFreeMoveText_;

    BoundButton btnHome_, btnSkip_, btnReplay_, btnSetting_, btnReturn_, btnCloseNoInternet_;
    BoundBar hungerValue_{1};
    BoundBar levelBarValue_{0};

    int flashScreens_ = 0;
    int killBossAnims_ = 0;
    /// The player's size-step progress as last reported.
    float levelProgressPoint_ = 0;
    int levelProgressFrom_ = 0, levelProgressTo_ = 0, levelProgressLevel_ = 0;
    int flyingPearls_ = 0;
    /// What the pearl counter shows while it counts up.
    float shownPearl_ = 0;

    engine::RoutineHandle setCustomLevelIE, decreaseHungerIE, EnableNoticeIE, flashScreenIE, warningIE,
        killBossIE, hungryIE, addPearlIE, setPearlIE;

    IAdsClient* ads_ = nullptr;
    std::function<void(bool)> openMainHome_;
};

}  // namespace reefbite
