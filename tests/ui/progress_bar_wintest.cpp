#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"

namespace tarvolin::ui {
namespace {

TEST(ProgressBarTest, RangePositionAndStep) {
  Form form;
  form.Create({"Progress", 400, 100});
  ProgressBar bar;
  bar.Create({.parent = form.Handle(), .bounds = {216, 31, 184, 15}, .smooth = true});
  EXPECT_TRUE(GetWindowLongA(bar.Handle(), GWL_STYLE) & PBS_SMOOTH);
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 100);
  bar.SetStep(1);
  bar.StepIt();
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 2);
  bar.SetPosition(99);
  bar.StepIt();
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 100) << "stepping stops at the maximum";
  bar.SetRange(10, 20);
  EXPECT_EQ(bar.Min(), 10);
  EXPECT_EQ(bar.Max(), 20);
  bar.SetPosition(0);
  EXPECT_EQ(bar.Position(), 10);
}

TEST(ProgressBarTest, TheBarIsToldOnlyWhenItsFillMovesByAPixel) {
  Form form;
  form.Create({"Progress", 400, 100});
  ProgressBar bar;
  bar.Create({.parent = form.Handle(), .bounds = {0, 0, 100, 15}, .smooth = true});
  const auto native = [&] {
    return static_cast<int>(SendMessageA(bar.Handle(), PBM_GETPOS, 0, 0));
  };
  bar.SetRange(0, 1000);  // ten steps a pixel
  bar.SetStep(1);
  for (int i = 0; i < 9; ++i) bar.StepIt();
  EXPECT_EQ(bar.Position(), 9);
  EXPECT_EQ(native(), 0);  // the fill has not moved yet
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 10);
  EXPECT_EQ(native(), 10);
  EXPECT_EQ(bar.ShownPosition(), 10);
  for (int i = 0; i < 985; ++i) bar.StepIt();
  EXPECT_EQ(native(), 990);
  bar.SetPosition(1000);  // the end is always shown
  EXPECT_EQ(native(), 1000);
  bar.SetPosition(5);
  EXPECT_EQ(native(), 5);  // back into the first pixel: the fill moved
  bar.SetPosition(0);
  EXPECT_EQ(native(), 0);  // the minimum is always shown
}

}  // namespace
}  // namespace tarvolin::ui
