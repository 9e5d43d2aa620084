// A progress bar with a range, a position and a step.
#pragma once

#include "platform/ui/controls.h"

namespace tarvolin::ui {

struct ProgressBarArgs {
  HWND parent = nullptr;
  Rect bounds{};
  bool smooth = true;
};

class ProgressBar : public Control {
 public:
  void Create(const ProgressBarArgs& args);
  void SetRange(int min, int max);
  int Min() const { return min_; }
  int Max() const { return max_; }
  // Kept within the range.
  void SetPosition(int position);
  int Position() const { return position_; }
  void SetStep(int step);
  int Step() const { return step_; }
  // Moves the position on by the step, stopping at the maximum.
  void StepIt();
  // The position the bar's fill shows now: it follows Position whenever the
  // fill would move by at least a pixel, and at either end of the range.
  int ShownPosition() const { return shown_; }

 private:
  void Show();
  int min_ = 0, max_ = 100, position_ = 0, shown_ = 0;
  int step_ = 10;
};

}  // namespace tarvolin::ui
