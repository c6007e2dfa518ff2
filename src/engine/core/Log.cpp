/*
 * Writes log lines to stderr and to one optional sink, with a single mutex around both so that
 * lines from different threads do not mix. Log, LogWarning and LogError pass through Write, which
 * drops them while logEnabled is false; Report skips that check. The sink runs with the mutex
 * held, so it must not log anything itself.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::function<void(LogLevel, const std::string&)>& Sink() {
    static std::function<void(LogLevel, const std::string&)> s;
    return s;
}
void Write(LogLevel level, std::string_view message) {
    if (!Debug::logEnabled) return;
    std::lock_guard lock(LogMutex());
    // Indexed by LogLevel, so the order here must match the enum.
    static const char* const kPrefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
    if (Sink()) Sink()(level, std::string(message));
}
}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Debug::Report(std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (reportToStderr)
        std::fprintf(stderr, "reefbite: %.*s\n", static_cast<int>(message.size()), message.data());
    if (Sink()) Sink()(LogLevel::Error, std::string(message));
}
void Debug::SetSink(std::function<void(LogLevel, const std::string&)> sink) {
    std::lock_guard lock(LogMutex());
    Sink() = std::move(sink);
}
void Debug::LogOnce(std::string_view key, std::string_view message) {
    static std::set<std::string, std::less<>> seen;
    {
        // The lock ends with this block because LogWarning reaches Write, which takes the same
        // non-recursive mutex and would deadlock.
        std::lock_guard lock(LogMutex());
        if (!seen.insert(std::string(key)).second) return;
    }
    LogWarning(message);
}

}  // namespace engine
