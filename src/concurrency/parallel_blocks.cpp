/*
 * Shares out block numbers from one atomic counter between the calling thread and its helpers, and
 * holds the first exception until the helpers are joined.
 */
#include "concurrency/parallel_blocks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "concurrency/ordered_work.h"

namespace concurrency {

int ThreadsFor(int asked) {
  if (asked > 0) {
    return asked;
  }
  return static_cast<int>(DefaultThreads());
}

void ForEachBlock(std::size_t blocks, int threads, const std::function<void(std::size_t)>& work) {
  // The calling thread counts as one, hence the loop below starting at 1: 3 blocks on 8 threads
  // give a count of 3 and 2 helpers.
  const auto count = std::min(blocks, static_cast<std::size_t>(ThreadsFor(threads)));
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto run = [&] {
    for (std::size_t b = next.fetch_add(1); b < blocks; b = next.fetch_add(1)) {
      try {
        work(b);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) {
          failure = std::current_exception();
        }
        // Moves the counter to the end so that no further block is started; blocks already under
        // way still finish.
        next.store(blocks);
      }
    }
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(count);
    for (std::size_t t = 1; t < count; ++t) {
      helpers.emplace_back(run);
    }
  } catch (const std::exception&) {
    // Out of threads or memory: the threads already started, and this one,
    // do the rest.
  }
  run();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace concurrency
