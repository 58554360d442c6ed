#include "concurrency/ordered_work.h"

#include <sched.h>

namespace concurrency {

unsigned DefaultThreads() {
  // The cores this process may run on: under taskset or a container's CPU
  // set that is fewer than the machine has, and threads beyond them only
  // take turns on the same cores.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int cores = CPU_COUNT(&allowed);
    if (cores > 0) {
      return static_cast<unsigned>(cores);
    }
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace concurrency
