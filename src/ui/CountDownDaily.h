#pragma once
// The day label of the main home: "Day 3: 13:04:59", the player's day number and the time left until
// the day ends. A day lasts 86400 s from the local midnight it was started at; when it has run out
// the saved day counter advances by one (only one, however long the game was closed) and a new day
// starts at today's midnight.
//
// Saved keys of its own: "DayTime_" (the day's start, seconds since 1970 as decimal text),
// "DayLength_" and "DayTimeLeft_" (seconds, floats).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace reefbite {

class CountDownDaily : public engine::Component {
public:
    static inline const std::string DAY_TIME = "DayTime_";
    static inline const std::string DAY_LENGTH = "DayLength_";
    static inline const std::string DAY_TIME_LEFT = "DayTimeLeft_";
    static inline int SECONDS_PER_DAY = 86400;

    float timeValue = static_cast<float>(SECONDS_PER_DAY);
    engine::ui::Text* timerText = nullptr;

    /// The wall clock, seconds since 1970. Headless runs replace it with one that starts at a fixed
    /// local time and runs with the frames, so they stay repeatable.
    static inline std::function<int64_t()> Now;
    /// A clock reading 10:55:01 local time on 1 January 2026 at start-up, then the engine's real time.
    static std::function<int64_t()> FixedClock();
    /// Local midnight of the day that holds `t` (seconds since 1970).
    static int64_t LocalMidnight(int64_t t);

    void Update() override { ShowTime(); }
    void ShowTime();
    void SaveTime();
    void DisplayTime(float timeToDisplay);
    /// The label's text for this many seconds left on day `day`.
    static std::string Format(int day, float timeToDisplay);

private:
    static int64_t Clock();
};

}  // namespace reefbite
