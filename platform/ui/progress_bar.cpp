#include "platform/ui/progress_bar.h"

#include <commctrl.h>

namespace tarvolin::ui {

void ProgressBar::Create(const ProgressBarArgs& args) {
  CreateControl({.class_name = "msctls_progress32",
                 .style = args.smooth ? DWORD{PBS_SMOOTH} : DWORD{0},
                 .parent = args.parent,
                 .bounds = args.bounds});
  SetRange(0, 100);
  SetStep(step_);
}

void ProgressBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
  position_ = static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0));
  shown_ = position_;
}

void ProgressBar::SetPosition(int position) {
  position_ = position < min_ ? min_ : position > max_ ? max_ : position;
  Show();
}

void ProgressBar::SetStep(int step) {
  step_ = step;
  SendMessageW(Handle(), PBM_SETSTEP, static_cast<WPARAM>(step), 0);
}

void ProgressBar::StepIt() {
  // The native bar wraps round to the minimum past the maximum; ours stops.
  SetPosition(position_ + step_ > max_ ? max_ : position_ + step_);
}

void ProgressBar::Show() {
  // Every message costs; the bar is told only when its fill moves by a
  // pixel, or reaches either end.
  if (position_ == shown_) return;
  const int span = max_ - min_;
  const int width = Width();
  auto fill = [&](int p) { return span > 0 ? static_cast<long long>(p - min_) * width / span : 0; };
  if (position_ != min_ && position_ != max_ && fill(position_) == fill(shown_)) return;
  SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
  shown_ = position_;
}

}  // namespace tarvolin::ui
