// RunInOrder hands results on in the order of the work whatever order the
// threads finish in, never holds more than its window, and throws a work's
// failure at its place.
#include "concurrency/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace concurrency {
namespace {

TEST(RunInOrder, DeliversInTheOrderOfTheWorkOnAnyNumberOfThreads) {
  for (const unsigned threads : {1U, 2U, 7U, 64U}) {
    std::vector<std::size_t> delivered;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    RunInOrder<std::size_t>(
        500, threads,
        [&](std::size_t index, unsigned worker) {
          EXPECT_LT(worker, threads);
          const int now = ++running;
          for (int seen = mostRunning;
               now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
          }
          // The early pieces finish last, so the order must be rebuilt.
          if (index % 50 < 3) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
          }
          --running;
          return index;
        },
        [&](std::size_t& index) { delivered.push_back(index); });
    ASSERT_EQ(delivered.size(), 500U) << threads;
    for (std::size_t i = 0; i < delivered.size(); ++i) {
      ASSERT_EQ(delivered[i], i) << threads;
    }
    EXPECT_LE(mostRunning.load(), static_cast<int>(threads));
  }
}

TEST(RunInOrder, AWorkersFailureIsThrownAfterTheResultsBeforeIt) {
  std::vector<int> delivered;
  EXPECT_THROW(RunInOrder<int>(
                   100, 4,
                   [](std::size_t index, unsigned) {
                     if (index == 37) {
                       throw std::runtime_error("piece 37");
                     }
                     return static_cast<int>(index);
                   },
                   [&](int& value) { delivered.push_back(value); }),
               std::runtime_error);
  ASSERT_EQ(delivered.size(), 37U);
  EXPECT_EQ(delivered.back(), 36);
}

TEST(RunInOrder, KeepsNoMoreThanItsWindowAheadOfWhatIsDelivered) {
  // While the first piece is slow, the others may run ahead only so far.
  std::atomic<std::size_t> highest{0};
  std::atomic<bool> firstDone{false};
  std::size_t aheadAtFirst = 0;
  RunInOrder<std::size_t>(
      10000, 4,
      [&](std::size_t index, unsigned) {
        if (index == 0) {
          // Time for the other workers to run as far ahead as they may.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          aheadAtFirst = highest.load();
          firstDone = true;
        }
        std::size_t seen = highest;
        while (index > seen && !highest.compare_exchange_weak(seen, index)) {
        }
        return index;
      },
      [](std::size_t&) {});
  EXPECT_TRUE(firstDone.load());
  EXPECT_LT(aheadAtFirst, 4U * kWaitingPerThread);
  EXPECT_GT(aheadAtFirst, 0U);
}

}  // namespace
}  // namespace concurrency
