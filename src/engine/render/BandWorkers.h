#pragma once
// A few threads that split one job into bands and run them side by side: the CPU picture is drawn
// as horizontal bands of rows, each band by its own thread, walking the whole draw list but writing
// only its rows. Run returns when every band is done; the caller's thread takes band 0.
//
//   BandWorkers workers(4);
//   workers.Run([&](int band, int bands) { DrawRows(band * h / bands, (band + 1) * h / bands); });
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    /// `bands` <= 0 picks one band per CPU the process may use (its affinity), at most kMaxBands; 1 runs
    /// everything on the caller, as does a build without threads (REEFBITE_NO_THREADS).
    explicit BandWorkers(int bands = 0);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    static constexpr int kMaxBands = 4;
    int bands() const { return bands_; }
    /// Calls job(band, bands) once for every band, in parallel, and waits for all of them.
    void Run(const std::function<void(int band, int bands)>& job);

private:
    void Loop(int band);

    int bands_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const std::function<void(int, int)>* job_ = nullptr;
    unsigned generation_ = 0;
    int running_ = 0;
    bool quit_ = false;
};

}  // namespace engine
