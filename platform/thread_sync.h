// A lock and a wake-up for the threads of one process. On Windows they are
// the system's slim lock and condition variable, which wait inside the
// process; the C++ library's own ones (winpthreads) wait on kernel objects,
// and under Wine every such wait and wake is a round trip to the server:
// about half a millisecond for a hand-over between two threads, against
// some 30 microseconds.
#pragma once

#include <memory>

namespace tarvolin {

class ThreadLock {
 public:
  ThreadLock();
  ~ThreadLock();
  ThreadLock(const ThreadLock&) = delete;
  ThreadLock& operator=(const ThreadLock&) = delete;

  // Named for std::lock_guard and std::unique_lock.
  void lock();
  void unlock();

 private:
  friend class ThreadSignal;
  struct State;
  std::unique_ptr<State> state_;
};

class ThreadSignal {
 public:
  ThreadSignal();
  ~ThreadSignal();
  ThreadSignal(const ThreadSignal&) = delete;
  ThreadSignal& operator=(const ThreadSignal&) = delete;

  // The caller holds lock: releases it, waits until woken (or for no
  // reason, as condition variables may) and holds it again.
  void Wait(ThreadLock& lock);
  // Waits as above until done() holds, checked under the lock.
  template <typename Done>
  void Wait(ThreadLock& lock, Done done) {
    while (!done()) Wait(lock);
  }
  // Wakes every thread waiting on it.
  void WakeAll();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tarvolin
