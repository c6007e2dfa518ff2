#pragma once
// The player's saved progress: level, pearls, worn and owned skins and hats, trail, map theme, music and
// sound, tutorial flags, the daily counter, the pearl totals, the game mode and the survival high score.
// DataGame is the only code that names these keys; every value is an int in the process-wide
// engine::KeyValueStore (KeyValueStore::Current()). Without a current store reads give the defaults and
// writes are dropped, so a tool or a test that has no store still runs.
//
// DataGame is a component of the game scene: it publishes `instance` when it is created and loads the
// cached values then, before any level is built.
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace engine {
class KeyValueStore;
}

namespace reefbite {

/// The saved game mode: Normal (the numbered and loop levels) or Testing (the survival mode).
enum class GameMode { Normal = 0, Testing = 1 };

/// How the player steers in the move levels of the normal mode: Tap (the fish swims to a tapped or
/// held point) or Drag (the fish follows the finger's drag).
enum class Steering { Tap = 0, Drag = 1 };

class DataGame : public engine::Component {
public:
    // Key texts.
    static inline const std::string LEVEL = "LEVEL";
    static inline const std::string PEARL = "PEARL";
    static inline const std::string FISH = "FISH";
    static inline const std::string HAT = "HAT";
    static inline const std::string TRAIL = "TRAIL";
    static inline const std::string FISH_BUY = "FISH_BUY";  // + fish index in decimal
    static inline const std::string HAT_BUY = "HAT_BUY";    // + hat index in decimal
    static inline const std::string TUTOR_MAINHOME = "TUTOR_MAINHOME";
    static inline const std::string MAP = "MAP";
    static inline const std::string DAY = "DAY";
    static inline const std::string TOTAL_SPENT_KEY = "TOTAL_SPENT";
    static inline const std::string TOTAL_EARNED_KEY = "TOTAL_EARNED";
    static inline const std::string GAME_MODE = "GAME_MODE";
    static inline const std::string HIGHEST_LEVEL = "HIGHEST_LEVEL";
    static inline const std::string TUTOR_ENDLESS_MODE = "TUTOR_ENDLESS_MODE";
    static inline const std::string STEERING = "STEERING";

    /// The scene's DataGame, set when it is created (null before, and after it is destroyed).
    static inline DataGame* instance = nullptr;

    // Values of the current run, loaded when DataGame is created and kept in step by their setters.
    /// Largest level number, pearl balance and pearl total a save holds: far above anything earned,
    /// and far enough below the int limit that a level-up or a reward added to it never wraps. A
    /// saved value outside 0..MAX_COUNTER (a hand-edited save) reads as the nearest end.
    static constexpr int MAX_COUNTER = 1'000'000'000;
    static inline int CURRENT_LEVEL = 0;
    static inline int CURRENT_DAY = -1;
    static inline int TOTAL_SPENT = 0;
    static inline int TOTAL_EARNED = 0;
    /// True once play has been pressed on the main home in this run.
    static inline bool IS_PRESS_PLAY = false;

    /// Key texts of the music and sound switches (the audio controller reads the same keys).
    std::string MUSIC = "MUSIC";
    std::string SOUND = "SOUND";

    DataGame() = default;
    ~DataGame() override;

    /// Publishes `instance`, loads the caches, marks fish 0 and hat 0 owned, clears IS_PRESS_PLAY.
    void Awake() override;
    void OnDestroy() override;

    /// Saves `level` as the level to play, then tells `levelSaved` (analytics listens; the services
    /// set it at start-up).
    void SetLevel(int level);
    static inline std::function<void(int level)> levelSaved;
    int GetLevel() const;
    /// Saves the level after CURRENT_LEVEL as the one to play, for the win whose reward is being paid:
    /// called in the same frame as the reward, so one commit holds both and no moment of the win screen
    /// leaves a paid reward beside a level that can be won again. CURRENT_LEVEL and the screens stay on
    /// the won level; the next level's SetLevel(CURRENT_LEVEL + 1) then writes the same number.
    void SaveLevelWon();
    /// Saves `level` as the level reached, as a player who got there would have it (the level and
    /// the analytics' current level), without reporting a level completed.
    void ReachLevel(int level);
    /// A negative balance is refused ("Negative pearl!") and the old one stays.
    void SetCurrentPearl(int pearl);
    int GetCurrentPearl() const;
    void SetCurrentFish(int fish);
    int GetCurrentFish() const;
    /// The fish the player wears: the saved one, capped to the shop's fish (a saved value beyond them
    /// is reported once).
    int GetWornFish() const;
    void SetCurrentHat(int hat);
    int GetCurrentHat() const;
    void SetCurrentTrail(int trail);
    int GetCurrentTrail() const;
    /// isBuy and the result are the stored int: 1 owned, 0 not.
    void SetFishBuy(int fish, int isBuy);
    int GetFishBuy(int fish) const;
    void SetHatBuy(int hat, int isBuy);
    int GetHatBuy(int hat) const;
    /// 1 on, 0 off.
    int GetMusicOn() const;
    int GetSoundOn() const;
    void SetMusicOn(bool musicOn);
    void SetSoundOn(bool soundOn);
    int GetTutorMainHome() const;
    void SetTutorMainHome(int i);
    /// The seas a player can choose from (the map chooser's entries).
    static constexpr int MAP_COUNT = 3;
    /// The chosen sea; a saved value outside 0..MAP_COUNT-1 reads as 0, and is reported once.
    int GetCurrentMap() const;
    void SetCurrentMap(int map);
    void SetCurrentDay(int day);
    int GetCurrentDay() const;
    void SetTotalSpent(int spentAmount);
    int GetTotalSpent() const;
    void SetTotalEarned(int earnedAmount);
    int GetTotalEarned() const;

    static GameMode GetGameMode();
    static void SetGameMode(GameMode gameMode);
    static void SetGameMode(int gameMode);
    /// Survival high score: the highest size step reached; only ever grows.
    static int GetHighestScore();
    static void SetHighestScore(int level);
    static int GetTutorEndlessMode();
    static void SetTutorEndlessMode(int tutor);
    /// The steering choice of the settings (Tap when none is saved). A saved value that is neither
    /// steers by tap and is named once.
    static Steering GetSteering();
    static void SetSteering(Steering steering);

    /// What `store` could not save, in a player's words: "level 6, 40 pearls and 2 other values were not
    /// saved", or empty when everything is saved.
    static std::string UnsavedProgress(const engine::KeyValueStore& store);

    /// The key of an owned-item flag: prefix + index in decimal ("FISH_BUY3").
    static std::string BuyKey(const std::string& prefix, int index);

private:
    /// Reports a saved value that cannot be used, once per key and value.
    void SayOdd(const std::string& key, int value, const std::string& what) const;
    mutable std::set<std::pair<std::string, int>> oddSaid_;
};

}  // namespace reefbite
