#pragma once
// Work posted from other threads (SDK callbacks, fetch workers) runs here on the main thread, at the
// start of the next frame, in the order it was posted.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    static MainThreadDispatcher* Current();
    static void SetCurrent(MainThreadDispatcher* d);
    /// Thread-safe.
    void Post(std::function<void()> fn);
    /// Runs everything posted so far (work posted while draining waits for the next call).
    int Drain();
    int pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
