// The worker thread, its hand-over to the user-interface thread, the slot
// that keeps a command's workers, and batched progress.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/ui/worker.h"
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"

namespace tarvolin::ui {
namespace {

// Ends the test program when a test hangs (a hand-over that never runs
// would otherwise leave it waiting until the suite's time-out).
class Watchdog {
 public:
  explicit Watchdog(DWORD ms = 20000) : ms_(ms) {
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Watchdog::Watch, this, 0, nullptr);
  }
  ~Watchdog() {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(stop_);
  }

 private:
  static DWORD WINAPI Watch(void* self) {
    auto* dog = static_cast<Watchdog*>(self);
    if (WaitForSingleObject(dog->stop_, dog->ms_) == WAIT_TIMEOUT) {
      std::fprintf(stderr, "Watchdog: the test hangs (a worker and the UI thread wait)\n");
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
  }
  DWORD ms_;
  HANDLE stop_, thread_;
};

// A worker whose job is a function.
class JobWorker : public WorkerThread {
 public:
  explicit JobWorker(std::function<void(JobWorker&)> job, std::atomic<int>* released = nullptr)
      : job_(std::move(job)), released_(released) {}
  ~JobWorker() override {
    WaitFor();
    if (released_) ++*released_;
  }
  using WorkerThread::Synchronize;
  std::atomic<int> runs{0};

 protected:
  void Execute() override {
    ++runs;
    job_(*this);
  }

 private:
  std::function<void(JobWorker&)> job_;
  std::atomic<int>* released_;
};

// A hidden window that counts the messages that reach it.
class CountingWindow : public Window {
 public:
  CountingWindow() { CreateOwn({.class_name = "TarvolinTestCounting", .parent = HWND_MESSAGE}); }
  int handled = 0;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_APP + 7 || message == WM_KEYDOWN) {
      ++handled;
      return 0;
    }
    return Window::HandleMessage(message, wparam, lparam);
  }
};

double ThreadCpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return ((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

TEST(WorkerThreadTest, CreatedSuspendedRunsItsJobOnceWhenStarted) {
  Watchdog dog;
  JobWorker worker([](JobWorker&) {});
  Sleep(100);
  EXPECT_EQ(worker.runs, 0) << "the job ran before Start";
  EXPECT_FALSE(worker.Started());
  EXPECT_FALSE(worker.Running());
  EXPECT_FALSE(worker.Finished());
  worker.WaitFor();  // a job never started: nothing to wait for

  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_FALSE(worker.Running());
  worker.Start();  // a worker is never reused
  Sleep(50);
  EXPECT_EQ(worker.runs, 1);
  EXPECT_FALSE(worker.FatalError());
}

TEST(WorkerThreadTest, AWorkerNeverStartedIsDroppedWithoutRunning) {
  Watchdog dog;
  std::atomic<bool> ran{false};
  std::atomic<int> released{0};
  {
    JobWorker worker([&](JobWorker&) { ran = true; }, &released);
  }
  EXPECT_EQ(released, 1);
  Sleep(50);
  EXPECT_FALSE(ran);
}

TEST(WorkerThreadTest, SynchronizeRunsOnTheUserInterfaceThreadAndTheWorkerWaitsForIt) {
  Watchdog dog;
  const DWORD ui_thread = GetCurrentThreadId();
  DWORD action_thread = 0, worker_thread = 0;
  int value = 0, seen_after = 0;
  std::vector<std::string> order;
  JobWorker worker([&](JobWorker& self) {
    worker_thread = GetCurrentThreadId();
    order.push_back("worker before");
    self.Synchronize([&] {
      action_thread = GetCurrentThreadId();
      Sleep(50);  // the worker must not go on meanwhile
      order.push_back("action");
      value = 42;
    });
    seen_after = value;
    order.push_back("worker after");
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(action_thread, ui_thread);
  EXPECT_NE(worker_thread, ui_thread);
  EXPECT_EQ(seen_after, 42);
  EXPECT_EQ(order, (std::vector<std::string>{"worker before", "action", "worker after"}));
}

TEST(WorkerThreadTest, HandOversRunWhileTheUserInterfaceThreadWaitsForTheWorker) {
  Watchdog dog;
  int counted = 0;  // only ever touched on the user-interface thread
  JobWorker worker([&](JobWorker& self) {
    for (int i = 0; i < 300; ++i) self.Synchronize([&] { ++counted; });
  });
  worker.Start();
  worker.WaitFor();  // would deadlock if the wait did not run hand-overs
  EXPECT_EQ(counted, 300);
}

TEST(WorkerThreadTest, HandOversRunInTheOrdinaryMessageLoop) {
  Watchdog dog;
  int counted = 0;
  JobWorker worker([&](JobWorker& self) {
    for (int i = 0; i < 50; ++i) self.Synchronize([&] { ++counted; });
  });
  worker.Start();
  // The main loop's way: wait for any message, handle what is queued.
  while (!worker.Finished()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Application::ProcessMessages();
  }
  EXPECT_EQ(counted, 50);
}

TEST(WorkerThreadTest, SynchronizeOnTheUserInterfaceThreadRunsAtOnce) {
  JobWorker made([](JobWorker&) {});  // the hand-over window exists
  bool ran = false;
  Synchronize([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(OnUserInterfaceThread());
}

TEST(WorkerThreadTest, ExceptionsReachTheWorkerOrAreKeptWhenTheyLeaveTheJob) {
  Watchdog dog;
  std::string caught;
  JobWorker handing([&](JobWorker& self) {
    try {
      self.Synchronize([] { throw std::runtime_error("thrown on the UI thread"); });
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
  });
  handing.Start();
  handing.WaitFor();
  EXPECT_EQ(caught, "thrown on the UI thread");
  EXPECT_FALSE(handing.FatalError());

  JobWorker failing([](JobWorker&) { throw std::runtime_error("left the job"); });
  failing.Start();
  failing.WaitFor();
  ASSERT_TRUE(failing.FatalError());
  try {
    std::rethrow_exception(failing.FatalError());
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "left the job");
  }
}

TEST(WorkerThreadTest, WaitingLeavesOtherMessagesQueuedAndDoesNotSpin) {
  Watchdog dog;
  CountingWindow window;
  PostMessageA(window.Handle(), WM_APP + 7, 0, 0);
  PostMessageA(window.Handle(), WM_KEYDOWN, 'A', 0);
  int counted = 0;
  JobWorker worker([&](JobWorker& self) {
    self.Synchronize([&] { ++counted; });
    Sleep(400);
    self.Synchronize([&] { ++counted; });
  });
  const double cpu_before = ThreadCpuSeconds();
  worker.Start();
  worker.WaitFor();
  const double cpu = ThreadCpuSeconds() - cpu_before;
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(window.handled, 0) << "the wait handled a message other than a hand-over";
  EXPECT_LT(cpu, 0.15) << "the user-interface thread spun while it waited";
  Application::ProcessMessages();
  EXPECT_EQ(window.handled, 2) << "the queued messages are still there after the wait";
}

TEST(WorkerSlotTest, KeepsTheNewestAndWaitsForEveryRunningJob) {
  Watchdog dog;
  std::atomic<int> released{0};
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> ended{0};
  auto blocked = [&](JobWorker&) {
    WaitForSingleObject(go, INFINITE);
    ++ended;
  };
  WorkerSlot slot;
  EXPECT_EQ(slot.Newest(), nullptr);
  EXPECT_FALSE(slot.Running());
  auto first = std::make_unique<JobWorker>(blocked, &released);
  auto second = std::make_unique<JobWorker>(blocked, &released);
  JobWorker* newer = second.get();
  slot.Start(std::move(first));
  slot.Start(std::move(second));  // beside the first, which still runs
  EXPECT_EQ(slot.Newest(), newer);
  EXPECT_EQ(slot.Count(), 2u);
  EXPECT_TRUE(slot.Running());
  EXPECT_TRUE(newer->Started());

  SetEvent(go);
  slot.WaitFor();
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(released, 2);
  EXPECT_EQ(slot.Count(), 0u);
  EXPECT_FALSE(slot.Running());

  // A worker whose job has ended is released when the next one starts.
  slot.Start(std::make_unique<JobWorker>([](JobWorker&) {}, &released));
  slot.Newest()->WaitFor();
  slot.Start(std::make_unique<JobWorker>([](JobWorker&) {}, &released));
  EXPECT_EQ(released, 3);
  EXPECT_EQ(slot.Count(), 1u);
  slot.WaitFor();
  EXPECT_EQ(released, 4);
  CloseHandle(go);
}

// Each position the bar is set to, through its window messages.
LRESULT CALLBACK RecordPositions(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                 DWORD_PTR data) {
  if (message == PBM_SETPOS)
    reinterpret_cast<std::vector<int>*>(data)->push_back(static_cast<int>(wparam));
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

TEST(ProgressHandOverTest, StepsReachTheBarOncePerPixelOfItsFill) {
  Watchdog dog;
  Form host;  // hidden: a shown window takes seconds to go under Wine
  host.Create({"Progress", 400, 60});
  const struct {
    int items, width, step;
    int flush_after;  // -1: all items stepped
    int hand_overs, end_position;
  } cases[] = {
      // Fewer items than pixels: every step shows.
      {5, 200, 1, -1, 5, 6},
      // Many items: one hand-over per pixel, the bar full at the end.
      {10000, 200, 1, -1, 200, 10001},
      {100000, 394, 1, -1, 394, 100001},
      // The bar's own step counts; steps past the maximum do not show.
      {50, 120, 3, -1, 17, 51},
      // A job that stops early shows all the steps it made: 43 pixels,
      // then the rest.
      {1000, 100, 1, 437, 44, 438},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.width) + " px");
    ProgressBar bar;
    bar.Create({.parent = host.Handle(), .bounds = {0, 0, c.width, 16}});
    bar.SetStep(c.step);
    bar.SetPosition(1);  // as the commands set it
    std::vector<int> positions;
    SetWindowSubclass(bar.Handle(), RecordPositions, 1, reinterpret_cast<DWORD_PTR>(&positions));
    int hand_overs = 0;
    JobWorker worker([&](JobWorker&) {
      ProgressHandOver progress(bar, c.items, c.items + 1);
      const int steps = c.flush_after < 0 ? c.items : c.flush_after;
      for (int i = 0; i < steps; ++i) progress.Step();
      progress.Flush();
      hand_overs = progress.HandOvers();
    });
    worker.Start();
    worker.WaitFor();
    RemoveWindowSubclass(bar.Handle(), RecordPositions, 1);

    EXPECT_EQ(bar.Max(), c.items + 1);
    EXPECT_EQ(bar.Position(), c.end_position);
    // The bar itself passes on only what moves its fill: a closing hand-over
    // within the last pixel changes its position but sends nothing.
    EXPECT_LE(static_cast<int>(positions.size()), hand_overs);
    EXPECT_GE(static_cast<int>(positions.size()), hand_overs - 1);
    EXPECT_EQ(hand_overs, c.hand_overs);
    // Each hand-over but a closing one grows the fill (the bar runs from 0
    // to items + 1) by a pixel at least.
    int64_t last_fill = 0;
    int last = 1;
    for (size_t i = 0; i < positions.size(); ++i) {
      EXPECT_GT(positions[i], last);
      const int64_t fill = static_cast<int64_t>(positions[i]) * c.width / (c.items + 1);
      if (i + 1 < positions.size()) {
        EXPECT_GT(fill, last_fill) << "a hand-over the bar does not show, at " << positions[i];
      }
      last_fill = fill;
      last = positions[i];
    }
  }
}

}  // namespace
}  // namespace tarvolin::ui
