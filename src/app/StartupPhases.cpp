/*
 * Keeps two steady-clock times, the start and the last mark, so that each Mark can log both its
 * own step and the running total.
 */
#include "app/StartupPhases.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace reefbite {

StartupPhases::StartupPhases() : start_(std::chrono::steady_clock::now()), last_(start_) {}

void StartupPhases::Mark(const std::string& name) {
    const auto now = std::chrono::steady_clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char line[200];
    // A line longer than the buffer is cut short, not overrun.
    std::snprintf(line, sizeof line, "START: %-24s %7.1f ms  (%.1f ms in all)", name.c_str(), ms(now - last_),
                  ms(now - start_));
    last_ = now;
    engine::Debug::Log(line);
}

}  // namespace reefbite
