#pragma once
// The saved day of the daily countdown: when the player's day began and how long it lasts. A day lasts
// `length` seconds from the local midnight it was started at; when it has run out the saved day counter
// (DataGame's CURRENT_DAY) advances by one, however long the game was closed, and a new day starts at
// today's midnight. A damaged record, or a clock set back before the day began, starts the day again;
// the count stays.
//
// The only code that names its keys: "DayTime_" (the day's start, seconds since 1970 as decimal text),
// "DayLength_" and "DayTimeLeft_" (seconds, floats).
#include <cstdint>
#include <functional>
#include <string>

namespace reefbite {

class DayRecord {
public:
    static inline const std::string DAY_TIME = "DayTime_";
    static inline const std::string DAY_LENGTH = "DayLength_";
    static inline const std::string DAY_TIME_LEFT = "DayTimeLeft_";

    /// The wall clock, seconds since 1970. Headless runs replace it with one that starts at a fixed
    /// local time and runs with the frames, so they stay repeatable.
    static inline std::function<int64_t()> Now;
    /// A clock reading 10:55:01 local time on 1 January 2026 at start-up, then the engine's real time.
    static std::function<int64_t()> FixedClock();
    /// Local midnight of the day that holds `t` (seconds since 1970).
    static int64_t LocalMidnight(int64_t t);

    /// Seconds left of the saved day, after moving to a new day of `length` seconds where the saved
    /// one is over, damaged or not begun yet. The seconds left are saved whole (rounded up, so 0 means
    /// over) and only when they change. Without a store: `length`.
    static double SecondsLeft(float length);
    /// Starts a day of `length` seconds at today's local midnight.
    static void StartDay(float length);

private:
    static int64_t Clock();
};

}  // namespace reefbite
