#pragma once
// The debug and error log. Start-up may switch it off (`Debug::logEnabled = false`); `--verbose`
// switches it on. Lines go to stderr and, when a sink is set, to that sink too (tests capture it).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

class Debug {
public:
    /// When false, nothing is written (errors included), as the game's start-up does for release.
    static inline bool logEnabled = true;
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    /// A problem the player or operator must know about (a damaged save moved aside, a file that cannot
    /// be written, a script event that names nothing): always written to stderr, whatever
    /// `logEnabled` says, as "reefbite: message", and to the sink as an error.
    static void Report(std::string_view message);
    /// Tools that collect reports through the sink alone (the fuzzers) turn the stderr copy off.
    static inline bool reportToStderr = true;
    /// Captures every line that is written; pass an empty function to remove it.
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
    /// A message that is written once per process however often it is asked for (device fallbacks).
    static void LogOnce(std::string_view key, std::string_view message);
};

}  // namespace engine
