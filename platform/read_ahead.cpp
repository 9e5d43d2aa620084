#include "platform/read_ahead.h"

#include <atomic>

namespace tarvolin {

namespace {
// Three workers: under Wine the server serialises part of every open and
// close. The benchmark (bench.exe --workers-sweep) measured 3 and 4 about
// alike and best (4 ahead in one run, behind in another), 2 behind them,
// and 1 slower than none: the hand-over costs and nothing overlaps.
std::atomic<int> read_ahead_workers{3};
}  // namespace

int ReadAheadWorkers() { return read_ahead_workers.load(std::memory_order_relaxed); }

void SetReadAheadWorkers(int workers) {
  read_ahead_workers.store(workers < 0 ? 0 : workers, std::memory_order_relaxed);
}

}  // namespace tarvolin
