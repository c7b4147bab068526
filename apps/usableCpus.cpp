/*
 * Counts the CPUs in the affinity mask, or the hardware's threads when the mask cannot be read.
 */
#include "usableCpus.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace inkline {

int usableCpuCount() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(CPU_COUNT(&cpus), 1);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace inkline
