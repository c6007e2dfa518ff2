/*
 * Works out the time left in the day anew each frame from the saved start and length instead of
 * counting down, so time spent with the game closed counts too. ShowTime drives it: it reads the
 * store, writes back the whole seconds left and hands the exact value to DisplayTime. That stored
 * number is also the signal between calls, since a value of 0 or less makes the next call raise
 * the day number and have SaveTime open a new day. Both read the time through Clock, so a replaced
 * clock reaches the whole class.
 */
#include "ui/CountDownDaily.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "data/DataGame.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace reefbite {

int64_t CountDownDaily::Clock() {
    return Now ? Now() : static_cast<int64_t>(std::time(nullptr));
}

std::function<int64_t()> CountDownDaily::FixedClock() {
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = 10;
    start.tm_min = 55;
    start.tm_sec = 1;
    start.tm_isdst = -1;
    const int64_t base = static_cast<int64_t>(std::mktime(&start));
    return [base] { return base + static_cast<int64_t>(engine::Time::realtimeSinceStartup); };
}

int64_t CountDownDaily::LocalMidnight(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm local{};
    localtime_r(&tt, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // A negative flag has mktime decide whether summer time holds at midnight, which can differ
    // from the flag at `t` on a day the clocks change.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

void CountDownDaily::ShowTime() {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return;
    // A store without the key reads 0 as well, so the first run also passes through here and
    // raises the day number once.
    if (store->GetFloat(DAY_TIME_LEFT, 0) <= 0) {
        if (DataGame::instance) DataGame::instance->SetCurrentDay(DataGame::CURRENT_DAY + 1);
        SaveTime();
        return;
    }
    const std::string saved = store->GetString(DAY_TIME, "");
    int64_t dayStart = 0;
    // The whole text must be a number: "12x" parses as 12 but stops before the end, so it counts
    // as damaged.
    const auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), dayStart);
    const float length = store->GetFloat(DAY_LENGTH, 0);
    if (ec != std::errc{} || end != saved.data() + saved.size() || !(length > 0)) {
        // A damaged day record starts the day again rather than showing nonsense; the count stays.
        std::fprintf(stderr, "reefbite: saved %s \"%s\" / %s %g is not a day; a new day starts\n",
                     DAY_TIME.c_str(), saved.c_str(), DAY_LENGTH.c_str(), static_cast<double>(length));
        SaveTime();
        return;
    }
    // At 10:55:01 on a day begun at midnight, 39301 s have passed, so 86400 - 39301 = 47099 s are
    // left, shown as 13:04:59. After a long break the result is negative: this call shows 00:00:00
    // and the next one starts the new day.
    const double left = static_cast<double>(length) + static_cast<double>(dayStart - Clock());
    if (left > static_cast<double>(length)) {
        // The clock went back before the day began: the day starts again at today's midnight.
        SaveTime();
        return;
    }
    // Whole seconds, rounded up so that 0 means the day is over; written only when it changes, so
    // the store does not commit every frame.
    const float leftSeconds = static_cast<float>(std::ceil(left));
    if (store->GetFloat(DAY_TIME_LEFT, 0) != leftSeconds) store->SetFloat(DAY_TIME_LEFT, leftSeconds);
    DisplayTime(static_cast<float>(left));
}

void CountDownDaily::SaveTime() {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return;
    const int64_t day = LocalMidnight(Clock());
    store->SetString(DAY_TIME, std::to_string(day));
    store->SetFloat(DAY_LENGTH, timeValue);
    store->SetFloat(DAY_TIME_LEFT, timeValue);
    const std::time_t tt = static_cast<std::time_t>(day);
    std::tm local{};
    localtime_r(&tt, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    engine::Debug::LogError(std::string("SaveDay_: ") + text);
}

std::string CountDownDaily::Format(int day, float t) {
    // Written as a negated test so that NaN becomes 0 along with negative times.
    if (!(t > 0)) t = 0;
    const long long whole = static_cast<long long>(std::floor(t));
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
