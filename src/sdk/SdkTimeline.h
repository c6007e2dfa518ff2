#pragma once
// The clock of the desktop stand-ins: work due at a time on the engine's real-time clock (which a
// headless run advances by exactly 1/60 s a frame), run by Tick() on the main thread once that time has
// come, in order of due time and then of scheduling. Scheduling is thread-safe, so a worker thread may
// schedule the next step of a chain. This is what makes scripted headless runs give the same result
// every time: nothing a stand-in does depends on how fast a thread runs.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace reefbite::sdk {

class SdkTimeline {
public:
    /// Seconds on the engine's real-time clock.
    static double Now();
    /// Runs `fn` in the first Tick at or after `due`.
    void At(double due, std::function<void()> fn);
    void After(double seconds, std::function<void()> fn) { At(Now() + seconds, std::move(fn)); }
    /// Runs what is due (work it schedules for now runs in the same call).
    void Tick();
    /// Runs everything still pending, due or not (shutdown).
    void RunAll();
    size_t pending() const;

private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    bool PopDue(double now, bool all, Item& out);
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    uint64_t seq_ = 0;
};

}  // namespace reefbite::sdk
