/*
 * Keeps bands_ - 1 threads waiting on a condition variable and wakes them together for each job.
 * Run publishes the job under the mutex, works on its own band and then sleeps until running_
 * falls to zero. There is one job slot and one counter, so calls to Run must not overlap.
 */
#include "engine/render/BandWorkers.h"

#include <algorithm>

#include "engine/system/Cpus.h"

namespace engine {

BandWorkers::BandWorkers(int bands) {
#ifdef REEFBITE_NO_THREADS
    (void)bands;
    bands_ = 1;
#else
    bands_ = std::clamp(bands > 0 ? bands : UsableCpus(), 1, kMaxBands);
#endif
    for (int b = 1; b < bands_; ++b) threads_.emplace_back([this, b] { Loop(b); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BandWorkers::Run(const std::function<void(int, int)>& job) {
    if (bands_ == 1) {
        job(0, 1);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        running_ = bands_ - 1;
        ++generation_;
    }
    start_.notify_all();
    job(0, bands_);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
}

void BandWorkers::Loop(int band) {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int, int)>* job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The generation tells a new job from a spurious wake or the job just finished, so a
            // worker draws its band once per Run, even if it gets here after the notify.
            start_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            job = job_;
        }
        (*job)(band, bands_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        done_.notify_one();
    }
}

}  // namespace engine
