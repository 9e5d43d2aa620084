/*
 * Builds the lock and the signal on the C++ library's mutex and condition variable, which sit
 * behind the State pointers.
 */
#include <condition_variable>
#include <mutex>

#include "platform/thread_sync.h"

namespace tarvolin {

struct ThreadLock::State {
  std::mutex mutex;
};

struct ThreadSignal::State {
  std::condition_variable condition;
};

ThreadLock::ThreadLock() : state_(std::make_unique<State>()) {}
ThreadLock::~ThreadLock() = default;
void ThreadLock::lock() { state_->mutex.lock(); }
void ThreadLock::unlock() { state_->mutex.unlock(); }

ThreadSignal::ThreadSignal() : state_(std::make_unique<State>()) {}
ThreadSignal::~ThreadSignal() = default;

void ThreadSignal::Wait(ThreadLock& lock) {
  // The caller holds the mutex and holds it again afterwards.
  std::unique_lock<std::mutex> held(lock.state_->mutex, std::adopt_lock);
  state_->condition.wait(held);
  // Gives up ownership without unlocking; otherwise held's destructor would unlock the mutex that
  // the caller still holds.
  held.release();
}

void ThreadSignal::WakeAll() { state_->condition.notify_all(); }

}  // namespace tarvolin
