/*
 * Picks the default thread count; hardware_concurrency may give 0 for unknown, which becomes 1.
 */
#include "commands/analyse/ordered_work.h"

namespace analyse {

unsigned DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace analyse
