#pragma once
// The frame benchmarks time every frame themselves and report the median and the 99th percentile in
// milliseconds, which say more about a frame budget than the mean. On a shared machine a frame's wall
// time also holds the time other processes had the CPU; the time the drawing thread itself ran
// (ThreadMs, reported as cpu_median_ms and cpu_p99_ms) does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline void ReportFrameTimes(benchmark::State& state, std::vector<double>& ms,
                             const std::string& prefix = "") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

/// CPU time of the calling thread in milliseconds.
inline double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace bench
