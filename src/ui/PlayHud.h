#pragma once
// The in-play display: level title and custom text, goal counters, hunger and size-step bars, vision,
// warning banners, the pearl panel, the tap notice and the settings and no-internet dialogs.
//
// How it works: the fields below are what the screens show (which screens and panels are open, the
// label texts, the buttons' shown and interactable flags, bar values); the game writes some of them
// directly, tools and the state dump read them. The UI tree (HudView) is drawn from them: every frame
// SyncView copies them onto the objects of the same names. Moves, fades and scales run on the UI
// objects themselves, as tweens and named UI animations. The result screens (ResultScreens) and the
// bonus bar (BonusBar) build on this class; CanvasManager puts them together.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/play/PlayDisplay.h"
#include "services/ads/ShowResult.h"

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

/// A button's switches as the play controller sets them.
struct ButtonState {
    bool active = true;
    bool interactable = true;
};

class PlayHud : public engine::Component, public PlayDisplay {
public:
    /// The survival title's size and its place under the level label (canvas units).
    static constexpr float SURVIVAL_TITLE_SCALE = 0.62f;
    static constexpr float SURVIVAL_TITLE_DROP = -96;
    // Screens and panels (true while shown).
    bool mainHome = false;
    bool dialogShop = false;
    bool dialogSetting = false;
    bool dialogNoInternet = false;
    bool loadingAds = false;
    bool levelStats = true;
    bool customTextShown = false;
    bool tutorShown = false;
    bool tutorFreeMove = false;
    bool customLevel = false;
    bool levelStats1 = false, levelStats2 = false, levelStats3 = false;
    bool killBoss = false, hunger = false, vision = false, levelBar = false;
    bool noticeTapFish = false;
    engine::Vec3 noticeTapFishPosition{};
    float hungerTime = 0;

    // Labels.
    std::string txtLevel;
    std::string txtCustomText;
    std::string textCurrentEnemies;
    std::string textCurrentPoint;
    std::string textCurrentPearl;
    std::string textPearl = "0";

    ButtonState btnHome, btnSkip, btnReplay;
    ButtonState btnSetting;
    ButtonState btnReturn, btnCloseNoInternet;
    /// The group of in-play buttons and the hunger bar (hidden while the player fish is being eaten).
    bool groupButtons = true;
    bool hungerBar = true;
    /// The screen flash and the kill-the-boss animation count their requests.
    int flashScreens = 0;
    int killBossAnims = 0;
    /// The player's size-step progress as last reported.
    float levelProgressPoint = 0;
    int curLevelPoint = 0, nextLevelPoint = 0, levelProgressLevel = 0;

    /// The pearl counter panel.
    bool pearlPanel = false;
    bool flashScreen = false;
    /// Warning banners on screen.
    bool warningShown = false, killBossShown = false, hungryShown = false;
    /// Bar values, 0..1.
    float hungerValue = 1;
    float levelBarValue = 0;
    std::string levelSkinProgress = "0%";
    std::string curLevelSkin;
    /// Pearls in the last flying-pearl animation.
    int flyingPearls = 0;

    engine::RoutineHandle setCustomLevelIE, decreaseHungerIE, EnableNoticeIE, flashScreenIE, warningIE,
        killBossIE, hungryIE, addPearlIE, setPearlIE;

    /// The ad client rewarded videos and interstitials go to; null: the game's client, if it exists.
    IAdsClient* ads = nullptr;
    /// The main home's opening (true) routine; the home button runs it during play.
    std::function<void(bool)> openMainHome;

    PlayHud();
    ~PlayHud() override;

    /// The UI object of that field name ("dialogWin", "btnNext", "hungerBar", ...), or nullptr.
    engine::GameObject* Ui(const std::string& name) const;
    /// The world point the boss's marker follows (the boss companion moves it).
    engine::GameObject* indicatorObject() const;
    /// The darkness of night levels (light scrolls scale it).
    engine::GameObject* visionObject() const override;
    /// Copies the fields onto the UI objects (LateUpdate does this every frame).
    virtual void SyncView();
    /// Matches the canvas to the screen: by height when height / width is below 2, else by width.
    void SetScale();

    void SetHunger(float hunger) { hungerValue = hunger; }
    void PlayAnimHungry();
    void SetPearl(int pearl);
    /// Changes the balance to `pearl`: a spending at once, a gain counted up over `time` seconds.
    void SetPearl(int pearl, bool isShowText, float time) override;
    /// Flies pearls from the middle of the pearl panel into its icon.
    void AnimAddPearl(int pearl, float time);
    /// The number of flying pearls for a gain of `pearl`.
    static int FlyingPearlCount(int pearl);
    void EnableLoadingAds(bool isEnable) { loadingAds = isEnable; }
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
    void OpenNoInternet(bool isOpen) override { dialogNoInternet = isOpen; }
    void FlashScreen() override;
    void PlayAnimKillBoss() override;
    /// Moves the darkness overlay's vision circle with the player fish.
    void MoveVision() override;
    /// The size-step bar: progress from curLevelPoint_ to nextLevelPoint_, "MAX" at the last step.
    void SetLevelProgress(float point, int curLevelPoint_, int nextLevelPoint_, int level) override;

    bool IsMainHomeShown() const override { return mainHome; }
    bool IsTutorFreeMoveShown() const override { return tutorFreeMove; }
    void SetButtonShown(PlayButton button, bool shown) override { Button(button).active = shown; }
    void SetButtonEnabled(PlayButton button, bool enabled) override { Button(button).interactable = enabled; }
    void ShowPlayButtons(bool shown) override { groupButtons = shown; }
    void ShowHungerBar(bool shown) override { hungerBar = shown; }
    void ShowLevelStats(bool shown) override { levelStats = shown; }

protected:
    ButtonState& Button(PlayButton button);
    /// The rewarded video through the ad client; Failed at once when there is none.
    void ShowRewarded(const std::string& placement, RewardCallback onResult);
    void ShowInterstitial(const std::string& placement);
    bool HasConnection() const;
    void NoConnection();

    /// The view's elements by names written as literals in this file, each resolved once: SyncView
    /// copies some fifty fields onto their elements every frame.
    engine::GameObject* CachedObject(const char* name) const;
    engine::ui::Button* CachedButton(const char* name) const;
    engine::ui::Text* CachedText(const char* name) const;
    /// Forgets what the Cached lookups found; called when the view is built.
    void ForgetLookups();

    std::unique_ptr<HudView> view_;

private:
    engine::Routine setCustomLevel(bool isActive);
    engine::Routine decreaseHunger(float value);
    engine::Routine playBanner(int which);
    engine::Routine flashScreenRoutine();
    engine::Routine setPearl(int pearl, bool isShowText, float time, float from, int gain);
    /// What the pearl counter shows while it counts up.
    float shownPearl_ = 0;
    engine::Routine animAddPearl(int pearl, float time);
    engine::Routine EnableNotice(bool isActive);

    // A name the view lacks is remembered too: the view's names are fixed once it is built.
    template <class T>
    struct Lookup {
        engine::Ref<T> ref;
        bool searched = false;
        bool found = false;
    };
    template <class T, class Find>
    static T* Resolve(std::unordered_map<const char*, Lookup<T>>& cache, const char* name, Find find);

    mutable std::unordered_map<const char*, Lookup<engine::GameObject>> objectCache_;
    mutable std::unordered_map<const char*, Lookup<engine::ui::Button>> buttonCache_;
    mutable std::unordered_map<const char*, Lookup<engine::ui::Text>> textCache_;
};

}  // namespace reefbite
