#include "concurrency/ordered_work.h"

namespace concurrency {

unsigned DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace concurrency
