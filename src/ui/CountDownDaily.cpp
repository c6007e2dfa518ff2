/*
 * Turns the seconds left of the saved day into the label's text, and touches the text element only
 * when the wording changes, about once a second.
 */
#include "ui/CountDownDaily.h"

#include <cmath>
#include <cstdio>

#include "data/DataGame.h"
#include "data/DayRecord.h"
#include "engine/ui/Text.h"

namespace reefbite {

void CountDownDaily::ShowTime() {
    DisplayTime(static_cast<float>(DayRecord::SecondsLeft(timeValue)));
}

void CountDownDaily::SaveTime() {
    DayRecord::StartDay(timeValue);
}

std::string CountDownDaily::Format(int day, float t) {
    // Written as a negation so that NaN ends up as 0 too, not just negative times.
    if (!(t > 0)) t = 0;
    const long long whole = static_cast<long long>(std::floor(t));
    // Hours are not wrapped at 24: 90000 seconds show as 25:00:00, and 47099 as 13:04:59.
    const long long hours = whole / 3600;
    const long long minutes = static_cast<long long>(std::floor(t / 60)) % 60;
    const long long seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0f)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "Day %d: %02lld:%02lld:%02lld", day, hours, minutes, seconds);
    return buf;
}

void CountDownDaily::DisplayTime(float timeToDisplay) {
    if (!timerText) return;
    const std::string text = Format(DataGame::CURRENT_DAY, timeToDisplay);
    if (timerText->text != text) timerText->SetText(text);
}

}  // namespace reefbite
