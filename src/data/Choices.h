#pragma once
// The player's choices of how the game plays and looks, each saved under its own key beside the
// progress: the danger mark over fish that can eat you (on unless turned off), the gentle mode (a bite
// costs points instead of the run), the size of every text, vibration on bites and results, and calmer
// motion (no white flash, no shake, no fast zooms). Read from the store every time, so a change shows
// the same frame and survives a restart; without a store they read as their defaults.
#include <string>

namespace reefbite {

/// How large every label, caption and dialog text is drawn.
enum class TextSize { Normal = 0, Large = 1, Larger = 2 };

class Choices {
public:
    static inline const std::string DANGER_CUE = "DANGER_CUE";
    static inline const std::string GENTLE_MODE = "GENTLE_MODE";
    static inline const std::string TEXT_SIZE = "TEXT_SIZE";
    static inline const std::string VIBRATION = "VIBRATION";
    static inline const std::string CALM_MOTION = "CALM_MOTION";

    /// Text scale of each TextSize: what the UI multiplies its font sizes by.
    static constexpr float TEXT_SCALES[3] = {1.0f, 1.25f, 1.5f};
    /// The name the settings show for each TextSize.
    static constexpr const char* TEXT_SIZE_NAMES[3] = {"Normal", "Large", "Larger"};

    static bool GetDangerCue();
    static void SetDangerCue(bool on);
    /// Gentle play of the normal mode's levels (the survival mode ignores it).
    static bool GetGentleMode();
    static void SetGentleMode(bool on);
    /// True while the saved game mode is the normal mode and gentle play is chosen.
    static bool IsGentlePlay();
    static TextSize GetTextSize();
    static void SetTextSize(TextSize size);
    static float TextScale() { return TEXT_SCALES[static_cast<int>(GetTextSize())]; }
    /// Every text of the game (UI and world) takes the saved text size.
    static void ApplyTextSize();
    /// Vibration defaults to on; the platform decides whether the device can vibrate at all.
    static bool GetVibration();
    static void SetVibration(bool on);
    /// Calmer motion defaults to the system's reduced-motion preference (set at start-up).
    static bool GetCalmMotion();
    static void SetCalmMotion(bool on);
    /// Names every saved choice a hand edit put out of its range (each then reads as its default).
    /// Run once as the progress loads.
    static void CheckSaved();
    /// With calm motion no camera zoom or move is quicker than this, seconds.
    static constexpr float CALM_CAMERA_TIME = 0.8f;
    /// The length a camera zoom or move of `seconds` takes (0 stays a jump: it is not seen as motion).
    static float CameraTime(float seconds) {
        return seconds > 0 && seconds < CALM_CAMERA_TIME && GetCalmMotion() ? CALM_CAMERA_TIME : seconds;
    }
    /// The default GetCalmMotion gives while the player has not chosen (the system's preference).
    static inline bool calmMotionDefault = false;
};

}  // namespace reefbite
