/*
 * Counts the CPUs in the affinity mask on desktop Linux, elsewhere the hardware threads.
 */
#include "engine/system/Cpus.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__)
#include <sched.h>
#endif

namespace engine {

int UsableCpus() {
#if defined(__linux__) && !defined(__ANDROID__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency returns 0 when the count is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace engine
