// Reading ahead: a per-item read runs on worker threads, a bounded number of
// items ahead of the thread that takes the results, which gets them in the
// items' order. The loaders read tags this way while the calling thread
// commits rows: under Wine most of a file's time is spent waiting in the
// system's open, read and close, and a few of those wait in parallel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/thread_sync.h"

namespace tarvolin {

// How many worker threads a read-ahead load uses; 0 reads every item on the
// calling thread, as a load did before reading ahead.
int ReadAheadWorkers();
void SetReadAheadWorkers(int workers);

// Loads of fewer items than this read on the calling thread: starting and
// joining the threads costs more than they save there.
inline constexpr size_t kReadAheadMinItems = 8;

// How many items the workers may run ahead of the taker: the memory of a
// read-ahead stays the same however long the list is.
inline constexpr size_t kReadAheadWindow = 64;

// The workers for a read-ahead of count items: ReadAheadWorkers(), or none
// for a short list.
inline int ReadAheadWorkersFor(size_t count) {
  return count < kReadAheadMinItems ? 0 : ReadAheadWorkers();
}

// The worker count for the current setting, for tests and the benchmark.
class ScopedReadAheadWorkers {
 public:
  explicit ScopedReadAheadWorkers(int workers) : previous_(ReadAheadWorkers()) {
    SetReadAheadWorkers(workers);
  }
  ~ScopedReadAheadWorkers() { SetReadAheadWorkers(previous_); }
  ScopedReadAheadWorkers(const ScopedReadAheadWorkers&) = delete;
  ScopedReadAheadWorkers& operator=(const ScopedReadAheadWorkers&) = delete;

 private:
  int previous_;
};

// Reads items 0 to count - 1 with read(index, worker) on up to workers
// threads (worker: 0 to workers - 1, so that each worker can own its reader
// objects) and hands the results out in order through Take. With workers 0
// nothing runs ahead: Take calls read(index, 0) itself. A read must change
// nothing the taker can see; what it would change it records in its result,
// for the taker to do in order. Whatever read throws is thrown again by the
// Take of its item. The destructor stops the workers (a read under way
// finishes first) and joins them, so no thread outlives the object.
template <typename Result>
class ReadAhead {
 public:
  using Read = std::function<Result(size_t index, int worker)>;

  ReadAhead(size_t count, int workers, Read read)
      : count_(count),
        window_(kReadAheadWindow),
        read_(std::move(read)),
        slots_(workers > 0 ? window_ : 0) {
    const size_t wanted = workers > 0 ? std::min<size_t>(static_cast<size_t>(workers), count) : 0;
    threads_.reserve(wanted);
    try {
      for (size_t w = 0; w < wanted; ++w)
        threads_.emplace_back([this, w] { Work(static_cast<int>(w)); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started do the work, and with none
      // the taker reads.
    }
  }

  ~ReadAhead() {
    {
      std::lock_guard<ThreadLock> lock(mutex_);
      stop_ = true;
    }
    room_.WakeAll();
    for (std::thread& thread : threads_) thread.join();
  }

  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The result of the next item, in order; waits for its read.
  Result Take() {
    const size_t index = taken_;
    if (threads_.empty()) {
      ++taken_;
      return read_(index, 0);
    }
    std::exception_ptr error;
    std::optional<Result> result;
    bool wake_workers = false;
    {
      std::lock_guard<ThreadLock> lock(mutex_);
      Slot& held = slots_[index % window_];
      taker_waiting_ = true;
      ready_.Wait(mutex_, [&] { return held.ready; });
      taker_waiting_ = false;
      error = std::move(held.error);
      result.swap(held.result);
      held.ready = false;
      ++taken_;
      wake_workers = workers_waiting_ > 0;
    }
    // Each wake is a system call: only a worker that waits for room is woken.
    if (wake_workers) room_.WakeAll();
    if (error) std::rethrow_exception(error);
    return std::move(result).value();
  }

 private:
  struct Slot {
    bool ready = false;
    std::optional<Result> result;
    std::exception_ptr error;
  };

  void Work(int worker) {
    std::unique_lock<ThreadLock> lock(mutex_);
    for (;;) {
      while (!stop_ && claimed_ < count_ && claimed_ >= taken_ + window_) {
        ++workers_waiting_;
        room_.Wait(mutex_);
        --workers_waiting_;
      }
      if (stop_ || claimed_ >= count_) return;
      const size_t index = claimed_++;
      lock.unlock();
      Slot slot;
      try {
        slot.result.emplace(read_(index, worker));
      } catch (...) {
        slot.error = std::current_exception();
      }
      slot.ready = true;
      lock.lock();
      slots_[index % window_] = std::move(slot);
      // The taker waits for the item after the last one it took, and only
      // for that one.
      if (taker_waiting_ && index == taken_) ready_.WakeAll();
    }
  }

  const size_t count_;
  const size_t window_;
  const Read read_;
  ThreadLock mutex_;
  ThreadSignal ready_;       // the item the taker waits for was filled
  ThreadSignal room_;        // the window has room again, or the workers stop
  std::vector<Slot> slots_;  // item i in slot i % window_
  size_t claimed_ = 0;       // items handed to workers
  size_t taken_ = 0;         // items handed out by Take
  bool stop_ = false;
  bool taker_waiting_ = false;  // Take waits for item taken_
  int workers_waiting_ = 0;     // workers waiting for room in the window
  std::vector<std::thread> threads_;
};

}  // namespace tarvolin
