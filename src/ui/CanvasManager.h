#pragma once
// The single UI controller: the in-play display (level title, goal counters, hunger, vision), the
// win and lose screens, the main home and the dialogs. Until the screens are drawn, this controller
// keeps only what they would show: which screens are open, the texts of the labels the play
// controller feeds, and the buttons' shown and interactable flags. Tools and the state dump read them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace reefbite {

/// A button's switches as the play controller sets them.
struct ButtonState {
    bool active = true;
    bool interactable = true;
};

class CanvasManager : public engine::Component {
public:
    static inline CanvasManager* instance = nullptr;

    // Screens and panels (true while shown).
    bool mainHome = false;
    bool dialogWin = false;
    bool dialogLose = false;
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
    /// The group of in-play buttons and the hunger bar (hidden while the player fish is being eaten).
    bool groupButtons = true;
    bool hungerBar = true;
    /// Set when the death sequence was asked for; the no-internet dialog, the screen flash and the
    /// kill-the-boss animation count their requests.
    bool animHungerDead = false;
    int flashScreens = 0;
    int killBossAnims = 0;
    /// The player's size-step progress as last reported.
    float levelProgressPoint = 0;
    int curLevelPoint = 0, nextLevelPoint = 0, levelProgressLevel = 0;

    void Awake() override;
    void OnDestroy() override;

    /// Shows `text` as the level's title when `isActive`, else hides the title.
    void SetCustomText(bool isActive, const std::string& text);
    /// The level label: "Level " followed by the number.
    void SetLevel(int level);
    void SetLevel(const std::string& text);
    void OpenTutor(bool isOpen);
    void PlayTutorFreeMove();
    void StopTutorFreeMove();
    void SetCustomLevel(bool isActive);
    void OpenLevelStats1(bool isOpen);
    void OpenLevelStats2(bool isOpen);
    void OpenLevelStats3(bool isOpen);
    /// "<sprite=0> current/target" on the fish counter.
    void SetLevelStats1(int target, int current);
    /// "Point: current/target".
    void SetLevelStats2(int target, int current);
    /// "<sprite=0> current/target" on the pearl counter.
    void SetLevelStats3(int target, int current);
    void OpenKillBoss(bool isOpen);
    void OpenHunger(bool isOpen);
    void OpenVision(bool isOpen);
    void OpenLevelBar(bool isOpen);
    /// Starts draining a full hunger bar over `hungerTime` seconds.
    void DecreaseHunger(float time);
    /// Opens (true) or closes the win screen. Opening ends play and adds the level's extra pearls
    /// to the reward; it is ignored while the lose screen shows.
    void OpenWinGame(bool isOpen);
    void OpenLoseGame(bool isOpen);
    void SetNoticeTapFish(engine::Vec3 position, bool isShow);
    void SetTextPearl(int pearl);
    /// The death sequence of the player fish.
    void AnimHungerDead() { animHungerDead = true; }
    void OpenNoInternet(bool isOpen) { dialogNoInternet = isOpen; }
    void FlashScreen() { ++flashScreens; }
    void PlayAnimKillBoss() { ++killBossAnims; }
    /// Moves the darkness overlay's vision circle with the player fish.
    void MoveVision() {}
    void SetLevelProgress(float point, int curLevelPoint_, int nextLevelPoint_, int level) {
        levelProgressPoint = point;
        curLevelPoint = curLevelPoint_;
        nextLevelPoint = nextLevelPoint_;
        levelProgressLevel = level;
    }
};

}  // namespace reefbite
