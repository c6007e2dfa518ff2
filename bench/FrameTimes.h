#pragma once
// The frame benchmarks time every frame themselves and report the median and the 99th percentile in
// milliseconds, which say more about a frame budget than the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline void ReportFrameTimes(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

}  // namespace bench
