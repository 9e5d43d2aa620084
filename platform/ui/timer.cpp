/*
 * Runs OnTimer on each WM_TIMER received by a message-only window of its own; both setters go
 * through Restart, so either one begins a whole new interval.
 */
#include "platform/ui/timer.h"

namespace tarvolin::ui {

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

Timer::Timer(unsigned interval_ms) : interval_(interval_ms) {
  CreateOwn({.class_name = "TarvolinTimer", .parent = HWND_MESSAGE});
}

void Timer::Restart() {
  KillTimer(Handle(), kTimerId);
  // An interval of 0 leaves the timer stopped even while enabled_ is true.
  if (enabled_ && interval_ > 0) SetTimer(Handle(), kTimerId, interval_, nullptr);
}

void Timer::SetInterval(unsigned interval_ms) {
  interval_ = interval_ms;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

LRESULT Timer::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == kTimerId) {
    if (OnTimer) OnTimer();
    return 0;
  }
  return Window::HandleMessage(message, wparam, lparam);
}

}  // namespace tarvolin::ui
