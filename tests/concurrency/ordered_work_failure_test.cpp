// A work that fails while the other workers wait for room in the window
// ends RunInOrder: the failure is thrown and every worker comes home. The
// run is watched from another thread, so that a pool that never ends fails
// the test instead of hanging it.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "concurrency/ordered_work.h"

namespace concurrency {
namespace {

// How a run of RunInOrder ended: the failure it threw, or none.
struct Ended {
  bool threw = false;
  std::string what;
  std::size_t delivered = 0;
};

TEST(RunInOrderFailure, AFailureWhileTheWorkersWaitForRoomEndsTheRun) {
  struct Case {
    std::size_t failing;  // the piece that throws, after the others filled the window
    unsigned threads;
  };
  const Case cases[] = {{0, 4}, {0, 2}, {5, 4}, {0, 16}};
  for (const Case& c : cases) {
    // Shared with the watched thread, which is left behind when it hangs.
    auto ended = std::make_shared<std::promise<Ended>>();
    std::future<Ended> result = ended->get_future();
    std::thread run([ended, c] {
      Ended outcome;
      try {
        RunInOrder<std::size_t>(
            10000, c.threads,
            [c](std::size_t index, unsigned) {
              if (index == c.failing) {
                // Long enough for the other workers to fill the window
                // and wait for room.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                throw std::runtime_error("piece " + std::to_string(index));
              }
              return index;
            },
            [&outcome](std::size_t&) { ++outcome.delivered; });
      } catch (const std::runtime_error& error) {
        outcome.threw = true;
        outcome.what = error.what();
      }
      ended->set_value(outcome);
    });
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      run.detach();
      ADD_FAILURE() << "piece " << c.failing << " on " << c.threads
                    << " threads: the run never ended";
      break;  // the workers left behind would slow the cases after
    }
    run.join();
    const Ended outcome = result.get();
    EXPECT_TRUE(outcome.threw) << c.threads;
    EXPECT_EQ(outcome.what, "piece " + std::to_string(c.failing));
    EXPECT_EQ(outcome.delivered, c.failing);
  }
}

}  // namespace
}  // namespace concurrency
