// A progress bar with a range, a position and a step.
#pragma once

#include "platform/ui/controls.h"

namespace tarvolin::ui {

class ProgressBar : public Control {
 public:
  void Create(HWND parent, int left, int top, int width, int height, bool smooth = true);
  void SetRange(int min, int max);
  int Min() const;
  int Max() const;
  void SetPosition(int position);
  int Position() const;
  void SetStep(int step);
  int Step() const { return step_; }
  // Moves the position on by the step, stopping at the maximum.
  void StepIt();

 private:
  int step_ = 10;
};

}  // namespace tarvolin::ui
