// The default number of threads is the number of cores the process may run
// on, not the machine's: under taskset -c 0 one thread does the work.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "concurrency/ordered_work.h"

namespace concurrency {
namespace {

// The cores given to a thread of its own, and DefaultThreads() seen there.
unsigned DefaultThreadsOnCores(int wanted) {
  unsigned seen = 0;
  std::thread([&] {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t some;
    CPU_ZERO(&some);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < wanted; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) {
        CPU_SET(cpu, &some);
        ++taken;
      }
    }
    ASSERT_EQ(taken, wanted) << "fewer cores than the case needs";
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    seen = DefaultThreads();
  }).join();
  return seen;
}

TEST(DefaultThreads, IsTheNumberOfCoresTheProcessMayRunOn) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int cores = CPU_COUNT(&allowed);
  EXPECT_EQ(DefaultThreads(), static_cast<unsigned>(cores));
  for (const int wanted : {1, 2}) {
    if (wanted <= cores) {
      EXPECT_EQ(DefaultThreadsOnCores(wanted), static_cast<unsigned>(wanted)) << wanted << " cores";
    }
  }
}

}  // namespace
}  // namespace concurrency
