#pragma once
// The day label of the main home: "Day 3: 13:04:59", the player's day number and the time left until
// the day ends. The day itself (when it began, when it ends, the counter moving on) is the saved
// DayRecord's.
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace reefbite {

class CountDownDaily : public engine::Component {
public:
    static inline int SECONDS_PER_DAY = 86400;
    /// The length of a day the label starts, in seconds.
    float timeValue = static_cast<float>(SECONDS_PER_DAY);
    engine::ui::Text* timerText = nullptr;

    void Update() override { ShowTime(); }
    /// Shows the time left of the saved day, moving to a new day where it is over.
    void ShowTime();
    /// Starts a new day at today's local midnight.
    void SaveTime();
    void DisplayTime(float timeToDisplay);
    /// The label's text for this many seconds left on day `day`.
    static std::string Format(int day, float timeToDisplay);
};

}  // namespace reefbite
