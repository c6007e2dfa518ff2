#pragma once
// Checks of what a level asks of the player that the file format cannot see: items that take every
// point or do nothing, goals a level cannot give in any sensible time, a boss that starts on top of
// the player or whose points cannot be read, and pearls and other placed things that lie where the
// HUD, the banner or a phone's notch and gesture bar cover them whatever the camera does.
#include <vector>

#include "game/play/LevelData.h"
#include "game/play/LevelError.h"

namespace reefbite {

class LevelPlayCheck {
public:
    /// The boss keeps at least this far (centre to centre) from where the player starts, along its
    /// whole patrol: less, and a player who swims the wrong way is eaten before reading the level.
    static constexpr float BOSS_CLEARANCE = 3;
    /// A Classic1 goal the lanes cannot send in this many seconds of play is beyond the level.
    static constexpr float LONGEST_PLAY = 600;
    /// A tall phone's covered edges in canvas units of the 1920 the HUD is laid out on (a 132-pixel
    /// notch and a 63-pixel gesture bar on a 1080x2340 screen).
    static constexpr float NOTCH = 108;
    static constexpr float GESTURE_BAR = 52;

    /// Appends every problem of `level`.
    static void Check(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckItems(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckGoalReach(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckBoss(const LevelData& level, std::vector<LevelError>& errors);
    static void CheckUnderHud(const LevelData& level, std::vector<LevelError>& errors);
};

}  // namespace reefbite
