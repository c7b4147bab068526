// The default thread count follows the CPUs the process may run on, not the machine's cores.
#include "apps/usableCpus.h"

#include <gtest/gtest.h>

#include <vector>

#include <sched.h>

namespace {

TEST(UsableCpusTest, FollowsTheAffinityMask) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
    EXPECT_EQ(inkline::usableCpuCount(), static_cast<int>(allowed.size()));
    for (const size_t count : {size_t(1), size_t(2)}) {
        // A process confined to one CPU cannot be given two, so that count is left out.
        if (count > allowed.size()) continue;
        SCOPED_TRACE(count);
        cpu_set_t some;
        CPU_ZERO(&some);
        // Takes CPUs from the end of the allowed list: with 0 to 7 allowed, a count of 2 selects 7
        // and 6.
        for (size_t i = 0; i < count; ++i) CPU_SET(allowed[allowed.size() - 1 - i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(inkline::usableCpuCount(), static_cast<int>(count));
    }
    // The narrowed mask would otherwise stay in force for the tests that follow.
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

}  // namespace
