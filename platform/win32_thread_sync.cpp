/*
 * Builds an exclusive lock and a wakeable wait on the Windows slim lock and condition variable,
 * each kept in a State that its owner allocates and frees.
 */
#include <windows.h>

#include "platform/thread_sync.h"

namespace tarvolin {

struct ThreadLock::State {
  SRWLOCK lock = SRWLOCK_INIT;
};

struct ThreadSignal::State {
  CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

ThreadLock::ThreadLock() : state_(std::make_unique<State>()) {}
ThreadLock::~ThreadLock() = default;
// Not recursive: a thread that already holds the lock must not take it again.
void ThreadLock::lock() { AcquireSRWLockExclusive(&state_->lock); }
void ThreadLock::unlock() { ReleaseSRWLockExclusive(&state_->lock); }

ThreadSignal::ThreadSignal() : state_(std::make_unique<State>()) {}
ThreadSignal::~ThreadSignal() = default;

// The caller must hold lock. It is released during the sleep and held again on return, so the
// caller has to test its condition again after each wake.
void ThreadSignal::Wait(ThreadLock& lock) {
  // Without a time limit it returns only when woken (or spuriously).
  SleepConditionVariableSRW(&state_->condition, &lock.state_->lock, INFINITE, 0);
}

void ThreadSignal::WakeAll() { WakeAllConditionVariable(&state_->condition); }

}  // namespace tarvolin
