#include "platform/read_ahead.h"

#include <atomic>

namespace tarvolin {

namespace {
// Two workers: under Wine the server serialises part of every open and
// close, and more threads than two gain little on top (the benchmark
// measures 1 to 4).
std::atomic<int> read_ahead_workers{2};
}  // namespace

int ReadAheadWorkers() { return read_ahead_workers.load(std::memory_order_relaxed); }

void SetReadAheadWorkers(int workers) {
  read_ahead_workers.store(workers < 0 ? 0 : workers, std::memory_order_relaxed);
}

}  // namespace tarvolin
