// Worker threads: one job on a thread of its own, beside the user-interface
// thread, which it reaches only through Synchronize.
//
// Synchronize posts the action to a hidden message-only window of the
// user-interface thread and waits until that thread has run it. Whichever
// message loop the user-interface thread is in (the main loop, a modal
// dialog's, a message box's) dispatches the message, so a worker gets its
// answer while the window stays usable. The one wait that must not block
// the hand-over is the user-interface thread's own wait for a worker:
// WorkerThread::WaitFor keeps running hand-overs (and painting) meanwhile,
// else a worker waiting in Synchronize and the thread waiting for it would
// wait for each other for ever.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/progress_bar.h"

namespace tarvolin::ui {

// Runs action on the user-interface thread and returns when it has run; on
// the user-interface thread itself it runs at once. An exception that the
// action throws is thrown again here, in the calling thread. The
// user-interface thread is the one that made the first WorkerThread.
void Synchronize(const std::function<void()>& action);

// Whether the calling thread is the user-interface thread.
bool OnUserInterfaceThread();

class WorkerThread {
 public:
  // Made on the user-interface thread; the thread is created suspended, and
  // Execute runs once Start is called.
  WorkerThread();
  // A job never started is dropped without running. A derived class calls
  // WaitFor in its own destructor: by the time this one would wait, the
  // derived part that Execute uses is gone.
  virtual ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts the suspended thread (once; later calls do nothing).
  void Start();
  bool Started() const { return started_; }
  // Started and Execute has not yet returned.
  bool Running() const;
  // Execute has returned.
  bool Finished() const;
  // Waits until Execute has returned (at once when it has, or when the job
  // was never started). On the user-interface thread the wait keeps running
  // hand-overs of Synchronize and painting windows; input and other messages
  // stay queued until the wait ends.
  void WaitFor();
  // The exception that left Execute, or null.
  std::exception_ptr FatalError() const { return error_; }

 protected:
  // The job, run once on the worker thread.
  virtual void Execute() = 0;
  void Synchronize(const std::function<void()>& action) { ui::Synchronize(action); }

 private:
  static unsigned __stdcall ThreadMain(void* self);

  HANDLE thread_ = nullptr;
  std::atomic<bool> started_{false};
  std::atomic<bool> abandoned_{false};
  std::exception_ptr error_;
};

// The main window's slot for one worker class. It refers to the newest
// worker; earlier workers whose jobs still run stay in it until they end,
// so that each is released after its job and closing waits for every one.
class WorkerSlot {
 public:
  WorkerSlot() = default;
  ~WorkerSlot() { WaitFor(); }
  WorkerSlot(const WorkerSlot&) = delete;
  WorkerSlot& operator=(const WorkerSlot&) = delete;

  // Releases the workers whose jobs have ended, keeps worker as the newest
  // and starts it.
  void Start(std::unique_ptr<WorkerThread> worker);
  // The newest worker, or null.
  WorkerThread* Newest() const { return workers_.empty() ? nullptr : workers_.back().get(); }
  // Whether some job of the slot still runs.
  bool Running() const;
  // Calls visit for every worker the slot holds, oldest first.
  void ForEach(const std::function<void(WorkerThread&)>& visit) const {
    for (const auto& worker : workers_) visit(*worker);
  }
  // How many workers the slot holds (ended ones are released by Start and
  // WaitFor).
  size_t Count() const { return workers_.size(); }
  // Waits for every job of the slot to end (see WorkerThread::WaitFor), then
  // releases the workers.
  void WaitFor();

 private:
  std::vector<std::unique_ptr<WorkerThread>> workers_;
  bool waiting_ = false;
};

// A job's progress on a bar of the user-interface thread, used on the
// worker thread. The job steps once per item; the steps reach the bar
// through Synchronize only when its fill grows by a pixel (or the last item
// is done), so that a job over a hundred thousand items hands over a few
// hundred times instead of once per item. Each hand-over moves the bar on
// by the steps it carries, times the bar's step, stopping at the maximum:
// the bar goes through what single steps would show.
class ProgressHandOver {
 public:
  // Sets the bar's maximum to max (through Synchronize); items is the
  // number of steps the job will make at most.
  ProgressHandOver(ProgressBar& bar, int items, int max);
  // One item: counts the step and hands the waiting steps over when the
  // bar would show a change.
  void Step();
  // Hands over the steps not yet shown (a job that stops early), unless
  // the bar would not move for them.
  void Flush();
  // How many hand-overs the steps took so far.
  int HandOvers() const { return hand_overs_; }

 private:
  int64_t Position(int64_t steps) const;
  int64_t Fill(int64_t steps) const;

  ProgressBar& bar_;
  int64_t items_ = 0;
  int64_t min_ = 0, max_ = 0, start_ = 0, step_ = 1, pixels_ = 1;
  int64_t done_ = 0;   // steps made
  int64_t shown_ = 0;  // steps handed over
  int hand_overs_ = 0;
};

}  // namespace tarvolin::ui
