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
  bar.Create(form.Handle(), 216, 31, 184, 15, true);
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

}  // namespace
}  // namespace tarvolin::ui
