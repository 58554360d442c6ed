// RunInOrder: many pieces of work done on several threads, their results
// handed on in the order of the work, as if one thread had done them all.
// Workers take the next piece as they come free; the calling thread waits
// for each result in turn and hands it on, and a worker waits while too many
// finished results are still waiting to be handed on, so memory stays
// bounded however many pieces there are.
//
// The standard library's threads rather than a pipeline library: the bounded
// ordered queue is this one small class, and the program needs no new
// dependency for it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace concurrency {

// How many finished results, for each thread, may wait to be handed on: a
// worker descheduled on a busy machine holds up the order for that long
// before the others stop.
inline constexpr std::size_t kWaitingPerThread = 16;

// The threads to use when none is asked for: the cores this process may run
// on (fewer than the machine has under taskset).
unsigned DefaultThreads();

// Calls work(index, worker) for each index from 0 to count - 1, on up to
// `threads` worker threads (worker is 0 to threads - 1, so that a worker can
// keep what is its own, such as a database connection), and deliver(result)
// on the calling thread in order of index. With one thread (or one piece),
// or when the system will start no thread, everything runs on the calling
// thread; when it will start fewer than asked, those do the work. A work
// that throws has its exception thrown again from RunInOrder at its place
// in the order.
template <typename Result>
void RunInOrder(std::size_t count, unsigned threads,
                const std::function<Result(std::size_t index, unsigned worker)>& work,
                const std::function<void(Result&)>& deliver) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t index = 0; index < count; ++index) {
      Result result = work(index, 0);
      deliver(result);
    }
    return;
  }
  if (threads > count) {
    threads = static_cast<unsigned>(count);
  }
  // Results done and not yet delivered: at most `window` at once.
  const std::size_t window = std::size_t{threads} * kWaitingPerThread;
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  // Two conditions, so that a finished piece wakes only the thread waiting
  // for it: the deliverer waits for its next result, workers for room in
  // the window.
  std::condition_variable resultReady;
  std::condition_variable roomMade;
  std::size_t next = 0;       // the next index a worker takes
  std::size_t delivered = 0;  // the indexes below it are taken for delivery
  int waitingForRoom = 0;
  bool stop = false;

  const auto worker = [&](unsigned number) {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex);
        ++waitingForRoom;
        roomMade.wait(lock, [&] { return stop || next >= count || next < delivered + window; });
        --waitingForRoom;
        if (stop || next >= count) {
          return;
        }
        index = next++;
      }
      Slot done;
      try {
        done.result.emplace(work(index, number));
      } catch (...) {
        done.failure = std::current_exception();
      }
      bool awaited = false;
      {
        std::lock_guard lock(mutex);
        slots[index % window] = std::move(done);
        awaited = index == delivered;
      }
      if (awaited) {
        resultReady.notify_one();
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned number = 0; number < threads; ++number) {
    try {
      pool.emplace_back(worker, number);
    } catch (const std::system_error&) {
      break;  // the system starts no more (memory or threads run out): those started work
    }
  }
  if (pool.empty()) {
    for (std::size_t index = 0; index < count; ++index) {
      Result result = work(index, 0);
      deliver(result);
    }
    return;
  }
  const auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    roomMade.notify_all();
    for (std::thread& thread : pool) {
      thread.join();
    }
  };
  try {
    for (std::size_t index = 0; index < count; ++index) {
      Slot taken;
      bool room = false;
      {
        std::unique_lock lock(mutex);
        Slot& slot = slots[index % window];
        resultReady.wait(lock, [&] { return slot.result.has_value() || slot.failure != nullptr; });
        taken = std::move(slot);
        slot = Slot{};
        ++delivered;
        room = waitingForRoom > 0;
      }
      if (room) {
        roomMade.notify_one();
      }
      if (taken.failure) {
        std::rethrow_exception(taken.failure);
      }
      deliver(*taken.result);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace concurrency
