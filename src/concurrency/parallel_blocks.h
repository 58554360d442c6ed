// ParallelBlocks: work cut into numbered blocks and shared among threads,
// each block done by one of them, so that whatever the number of threads
// each block's result is the same to the last bit and can be added up in
// block order. Threads that cannot be started leave the work to the threads
// that were, down to the calling thread alone.
#pragma once

#include <cstddef>
#include <functional>

namespace concurrency {

// The threads to use for `asked` (0 or below: one for each core the program may run on).
int ThreadsFor(int asked);

// Calls work(b) once for each block b of 0 to blocks - 1, on up to `threads`
// threads (see ThreadsFor), the calling thread among them; returns when
// every block is done. An exception thrown by work is thrown again here once
// the threads have stopped.
void ForEachBlock(std::size_t blocks, int threads, const std::function<void(std::size_t)>& work);

}  // namespace concurrency
