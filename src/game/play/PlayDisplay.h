#pragma once
// What play code asks of the display: the level title and counters, the bars, banners and notices,
// the in-play buttons, and the win and lose screens. The HUD (ui/CanvasManager) implements it and
// registers itself as the current display; play code never sees the HUD's own classes or fields.
// Without a display (tools, some tests) play runs on and nothing is shown.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace reefbite {

/// The in-play buttons whose state play code switches.
enum class PlayButton { Home, Skip, Replay, Setting };

class PlayDisplay {
public:
    /// The display of the running game, or null.
    static inline PlayDisplay* current = nullptr;

    virtual ~PlayDisplay() = default;

    // --- what the display shows ------------------------------------------------------------------
    /// The main home covers the game (play starts when it closes).
    virtual bool IsMainHomeShown() const = 0;
    /// The free-move tutorial hint is showing.
    virtual bool IsTutorFreeMoveShown() const = 0;
    /// The darkness of night levels, a world object (light scrolls scale its circle).
    virtual engine::GameObject* visionObject() const = 0;

    // --- in-play buttons and panels --------------------------------------------------------------
    virtual void SetButtonShown(PlayButton button, bool shown) = 0;
    virtual void SetButtonEnabled(PlayButton button, bool enabled) = 0;
    /// The group of in-play buttons (hidden while the player fish is being eaten).
    virtual void ShowPlayButtons(bool shown) = 0;
    /// The hunger bar's own switch (OpenHunger opens the hunger display as a whole).
    virtual void ShowHungerBar(bool shown) = 0;
    /// The level's goal panel.
    virtual void ShowLevelStats(bool shown) = 0;

    // --- level title, tutorial and goal counters -------------------------------------------------
    /// Shows `text` as the level's title when `isActive`, else hides the title.
    virtual void SetCustomText(bool isActive, const std::string& text) = 0;
    /// The level label: "Level " followed by the number.
    virtual void SetLevel(int level) = 0;
    virtual void SetCustomLevel(bool isActive) = 0;
    virtual void OpenTutor(bool isOpen) = 0;
    virtual void PlayTutorFreeMove() = 0;
    virtual void StopTutorFreeMove() = 0;
    virtual void OpenLevelStats1(bool isOpen) = 0;
    virtual void OpenLevelStats2(bool isOpen) = 0;
    virtual void OpenLevelStats3(bool isOpen) = 0;
    /// Fish eaten of the target.
    virtual void SetLevelStats1(int target, int current) = 0;
    /// Points reached of the target.
    virtual void SetLevelStats2(int target, int current) = 0;
    /// Pearls collected of the target.
    virtual void SetLevelStats3(int target, int current) = 0;

    // --- bars, banners, notices ------------------------------------------------------------------
    virtual void OpenKillBoss(bool isOpen) = 0;
    virtual void PlayAnimKillBoss() = 0;
    virtual void OpenHunger(bool isOpen) = 0;
    /// Starts draining a full hunger bar over `time` seconds.
    virtual void DecreaseHunger(float time) = 0;
    virtual void OpenLevelBar(bool isOpen) = 0;
    /// The size-step bar: progress from curLevelPoint_ to nextLevelPoint_, "MAX" at the last step.
    virtual void SetLevelProgress(float point, int curLevelPoint_, int nextLevelPoint_, int level) = 0;
    virtual void OpenVision(bool isOpen) = 0;
    /// Moves the darkness overlay's vision circle with the player fish.
    virtual void MoveVision() = 0;
    /// The "tap this fish" notice beside the world point `position`.
    virtual void SetNoticeTapFish(engine::Vec3 position, bool isShow) = 0;
    /// The part of the screen (pixels, origin bottom left) that the HUD shown now, the banner and the
    /// phone's covered edges leave free for play: what a player must read is kept inside it.
    virtual engine::Rect FreeScreen() const = 0;
    virtual void FlashScreen() = 0;
    virtual void OpenNoInternet(bool isOpen) = 0;
    /// Changes the pearl balance to `pearl`: a spending at once, a gain counted up over `time` seconds.
    virtual void SetPearl(int pearl, bool isShowText, float time) = 0;

    // --- the end of the level --------------------------------------------------------------------
    /// Opens (true) or closes the win screen.
    virtual void OpenWinGame(bool isOpen) = 0;
    virtual void OpenLoseGame(bool isOpen) = 0;
    /// The death sequence of the player fish, then the lose screen.
    virtual void AnimHungerDead() = 0;
};

}  // namespace reefbite
