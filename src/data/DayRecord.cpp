/*
 * Counts a saved day down against a clock and rolls it over through the key-value store. Expiry
 * takes two calls of SecondsLeft: the first stores a remainder of 0 or less, the next sees it,
 * raises the day count and has StartDay write a fresh record. All times come from Clock, so
 * replacing Now shifts both the countdown and the midnight a day starts from.
 */
#include "data/DayRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "data/DataGame.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"

namespace reefbite {

int64_t DayRecord::Clock() {
    return Now ? Now() : static_cast<int64_t>(std::time(nullptr));
}

std::function<int64_t()> DayRecord::FixedClock() {
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = 10;
    start.tm_min = 55;
    start.tm_sec = 1;
    start.tm_isdst = -1;
    const int64_t base = static_cast<int64_t>(std::mktime(&start));
    // `base` is captured by value because the returned function outlives this call.
    return [base] { return base + static_cast<int64_t>(engine::Time::Current().realtimeSinceStartup); };
}

int64_t DayRecord::LocalMidnight(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm local{};
    localtime_r(&tt, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // -1 lets mktime decide whether summer time holds at midnight itself; keeping the flag of `t`
    // could be an hour off on a changeover day.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

double DayRecord::SecondsLeft(float length) {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return length;
    // An absent key reads as 0, so a store with no record also takes this path.
    if (store->GetFloat(DAY_TIME_LEFT, 0) <= 0) {
        if (DataGame::instance) DataGame::instance->SetCurrentDay(DataGame::CURRENT_DAY + 1);
        StartDay(length);
        return length;
    }
    const std::string saved = store->GetString(DAY_TIME, "");
    int64_t dayStart = 0;
    const auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), dayStart);
    const float savedLength = store->GetFloat(DAY_LENGTH, 0);
    // Trailing text is refused: "12x" parses as 12 but stops before the end. The negated test also
    // catches a NaN length.
    if (ec != std::errc{} || end != saved.data() + saved.size() || !(savedLength > 0)) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(savedLength));
        engine::Debug::Report("saved " + DAY_TIME + " \"" + saved + "\" / " + DAY_LENGTH + " " + number +
                              " is not a day; a new day starts");
        StartDay(length);
        return length;
    }
    // With 86400 saved and 10:55:01 on the clock, 39301 seconds after midnight, 47099 are left.
    const double left = static_cast<double>(savedLength) + static_cast<double>(dayStart - Clock());
    if (left > static_cast<double>(savedLength)) {
        StartDay(length);
        return length;
    }
    const float leftSeconds = static_cast<float>(std::ceil(left));
    if (store->GetFloat(DAY_TIME_LEFT, 0) != leftSeconds) store->SetFloat(DAY_TIME_LEFT, leftSeconds);
    return left;
}

void DayRecord::StartDay(float length) {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return;
    const int64_t day = LocalMidnight(Clock());
    store->SetString(DAY_TIME, std::to_string(day));
    store->SetFloat(DAY_LENGTH, length);
    store->SetFloat(DAY_TIME_LEFT, length);
    const std::time_t tt = static_cast<std::time_t>(day);
    std::tm local{};
    localtime_r(&tt, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    engine::Debug::LogError(std::string("SaveDay_: ") + text);
}

}  // namespace reefbite
