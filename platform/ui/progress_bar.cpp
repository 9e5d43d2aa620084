#include "platform/ui/progress_bar.h"

#include <commctrl.h>

namespace tarvolin::ui {

void ProgressBar::Create(HWND parent, int left, int top, int width, int height, bool smooth) {
  CreateControl(PROGRESS_CLASSA, smooth ? PBS_SMOOTH : 0, 0, parent, left, top, width, height);
  SetRange(0, 100);
  SetStep(step_);
}

void ProgressBar::SetRange(int min, int max) {
  SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
}

int ProgressBar::Min() const {
  return static_cast<int>(SendMessageA(Handle(), PBM_GETRANGE, TRUE, 0));
}

int ProgressBar::Max() const {
  return static_cast<int>(SendMessageA(Handle(), PBM_GETRANGE, FALSE, 0));
}

void ProgressBar::SetPosition(int position) {
  SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

int ProgressBar::Position() const {
  return static_cast<int>(SendMessageA(Handle(), PBM_GETPOS, 0, 0));
}

void ProgressBar::SetStep(int step) {
  step_ = step;
  SendMessageA(Handle(), PBM_SETSTEP, static_cast<WPARAM>(step), 0);
}

void ProgressBar::StepIt() {
  // The native bar wraps round to the minimum past the maximum; ours stops.
  int next = Position() + step_;
  SetPosition(next > Max() ? Max() : next);
}

}  // namespace tarvolin::ui
