#include "platform/ui/worker.h"

#include <process.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/ui/window.h"
#include "platform/win32_file_system.h"

namespace tarvolin::ui {
namespace {

constexpr UINT kHandOverMessage = WM_APP + 0x5C1;

// One action handed to the user-interface thread, on the waiting worker's
// stack until the user-interface thread signals done.
struct HandOver {
  const std::function<void()>* action;
  std::exception_ptr error;
  HANDLE done;
};

// The hidden window of the user-interface thread that runs hand-overs.
class HandOverWindow : public Window {
 public:
  HandOverWindow() { CreateOwn({.class_name = "TarvolinHandOver", .parent = HWND_MESSAGE}); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != kHandOverMessage) return Window::HandleMessage(message, wparam, lparam);
    auto* hand_over = reinterpret_cast<HandOver*>(lparam);
    try {
      (*hand_over->action)();
    } catch (...) {
      hand_over->error = std::current_exception();
    }
    SetEvent(hand_over->done);
    return 0;
  }
};

// Set once, by the first worker made, before any worker thread exists.
std::atomic<HWND> g_hand_over_window{nullptr};
std::atomic<DWORD> g_ui_thread{0};
// Set after each posting of a hand-over. The user-interface thread's wait
// for a worker wakes on it rather than on the posted message: a message
// that arrives while the thread looks at its queue for something else
// counts as seen and would not wake the wait.
HANDLE g_hand_over_posted = nullptr;

void MakeHandOverWindow() {
  if (g_hand_over_window) return;
  // Lives until the program ends: a worker may hand over up to its last
  // moment.
  auto* window = new HandOverWindow;
  g_hand_over_posted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  g_ui_thread = GetCurrentThreadId();
  g_hand_over_window = window->Handle();
}

[[noreturn]] void ThrowSystemError(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SystemErrorText(GetLastError()));
}

void RunWaitingHandOvers() {
  MSG message;
  while (PeekMessageW(&message, g_hand_over_window, kHandOverMessage, kHandOverMessage, PM_REMOVE))
    DispatchMessageW(&message);
}

void PaintWaitingWindows() {
  // Bounded: a window that never validates itself must not hold the wait.
  MSG message;
  for (int i = 0; i < 256 && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
    DispatchMessageW(&message);
}

}  // namespace

bool OnUserInterfaceThread() { return g_ui_thread && GetCurrentThreadId() == g_ui_thread; }

void Synchronize(const std::function<void()>& action) {
  const HWND target = g_hand_over_window;
  if (!target) throw std::logic_error("Synchronize before any worker was made");
  if (OnUserInterfaceThread()) {
    action();
    return;
  }
  HandOver hand_over{&action, nullptr, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  if (!hand_over.done) ThrowSystemError("Synchronize");
  if (!PostMessageW(target, kHandOverMessage, 0, reinterpret_cast<LPARAM>(&hand_over))) {
    CloseHandle(hand_over.done);
    ThrowSystemError("Synchronize");
  }
  SetEvent(g_hand_over_posted);
  WaitForSingleObject(hand_over.done, INFINITE);
  CloseHandle(hand_over.done);
  if (hand_over.error) std::rethrow_exception(hand_over.error);
}

WorkerThread::WorkerThread() {
  MakeHandOverWindow();
  thread_ = reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, 0, &WorkerThread::ThreadMain, this, CREATE_SUSPENDED, nullptr));
  if (!thread_) ThrowSystemError("Creating a worker thread");
}

WorkerThread::~WorkerThread() {
  if (!started_) {
    // Let the suspended thread run out without its job.
    abandoned_ = true;
    ResumeThread(thread_);
    WaitForSingleObject(thread_, INFINITE);
  } else {
    WaitFor();
  }
  CloseHandle(thread_);
}

unsigned __stdcall WorkerThread::ThreadMain(void* self) {
  auto* worker = static_cast<WorkerThread*>(self);
  if (worker->abandoned_) return 0;
  try {
    worker->Execute();
  } catch (...) {
    worker->error_ = std::current_exception();
  }
  return 0;
}

void WorkerThread::Start() {
  if (started_.exchange(true)) return;
  ResumeThread(thread_);
}

bool WorkerThread::Finished() const {
  return started_ && WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0;
}

bool WorkerThread::Running() const { return started_ && !Finished(); }

void WorkerThread::WaitFor() {
  if (!started_) return;
  if (!OnUserInterfaceThread()) {
    WaitForSingleObject(thread_, INFINITE);
    return;
  }
  // Woken by a hand-over, by a message sent from another thread (any
  // PeekMessage handles those itself) and by painting; input and other
  // posted messages wait in the queue.
  const HANDLE events[] = {thread_, g_hand_over_posted};
  for (;;) {
    const DWORD woken =
        MsgWaitForMultipleObjects(2, events, FALSE, INFINITE, QS_SENDMESSAGE | QS_PAINT);
    if (woken == WAIT_OBJECT_0) return;
    if (woken == WAIT_FAILED) {
      WaitForSingleObject(thread_, INFINITE);
      return;
    }
    RunWaitingHandOvers();
    PaintWaitingWindows();
  }
}

void WorkerSlot::Start(std::unique_ptr<WorkerThread> worker) {
  // While a wait runs further up, nothing may go that it is waiting for.
  if (!waiting_) std::erase_if(workers_, [](const auto& w) { return w->Finished(); });
  workers_.push_back(std::move(worker));
  workers_.back()->Start();
}

bool WorkerSlot::Running() const {
  return std::any_of(workers_.begin(), workers_.end(), [](const auto& w) { return w->Running(); });
}

void WorkerSlot::WaitFor() {
  // A hand-over run during the wait may start another job of this slot:
  // it is waited for too. Indexes, because the list may grow meanwhile.
  const bool outermost = !waiting_;
  waiting_ = true;
  for (size_t i = 0; i < workers_.size(); ++i) workers_[i]->WaitFor();
  if (outermost) {
    workers_.clear();
    waiting_ = false;
  }
}

ProgressHandOver::ProgressHandOver(ProgressBar& bar, int items, int max)
    : bar_(bar), items_(items) {
  Synchronize([&] {
    bar_.SetRange(bar_.Min(), max);
    min_ = bar_.Min();
    max_ = bar_.Max();
    start_ = bar_.Position();
    step_ = bar_.Step();
    pixels_ = std::max(1, bar_.Width());
  });
}

int64_t ProgressHandOver::Position(int64_t steps) const {
  return std::clamp(start_ + steps * step_, min_, std::max(min_, max_));
}

int64_t ProgressHandOver::Fill(int64_t steps) const {
  if (max_ <= min_) return 0;
  return (Position(steps) - min_) * pixels_ / (max_ - min_);
}

void ProgressHandOver::Step() {
  ++done_;
  if (Fill(done_) != Fill(shown_) || done_ >= items_) Flush();
}

void ProgressHandOver::Flush() {
  if (Position(done_) == Position(shown_)) return;
  const int64_t steps = done_ - shown_;
  Synchronize([&] {
    const int64_t next = bar_.Position() + steps * bar_.Step();
    bar_.SetPosition(static_cast<int>(std::min<int64_t>(next, bar_.Max())));
  });
  shown_ = done_;
  ++hand_overs_;
}

}  // namespace tarvolin::ui
