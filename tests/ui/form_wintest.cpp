/*
 * Creates real forms and checks their size, place, border, closing and lookup by window handle.
 * Expected values come from the options given or from Windows itself, such as the work area and
 * the style bits. Events are caught by handlers that write to local variables, and messages are
 * sent directly, so no message loop is run here.
 */
#include <gtest/gtest.h>

#include "platform/ui/form.h"

namespace tarvolin::ui {
namespace {

TEST(FormTest, ClientSizeAndCentredPlace) {
  Form form;
  form.Create({"Main", 610, 459});
  EXPECT_EQ(form.ClientWidth(), 610);
  EXPECT_EQ(form.ClientHeight(), 459);
  EXPECT_EQ(form.Caption(), "Main");
  EXPECT_FALSE(form.Visible()) << "created hidden";
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT r = form.Bounds();
  // Compares the middles of the form and the work area; a difference of 1 is allowed because
  // halving odd sums drops a half.
  EXPECT_LE(std::abs((r.left + r.right) / 2 - (work.left + work.right) / 2), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) / 2 - (work.top + work.bottom) / 2), 1);
  form.SetClientSize(300, 200);
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 200);
}

TEST(FormTest, FixedBorderAtAPosition) {
  Form form;
  FormOptions options{"Help screen", 373, 401, BorderStyle::Fixed};
  options.centred = false;
  options.left = 248;
  options.top = 100;
  form.Create(options);
  EXPECT_EQ(form.Left(), 248);
  EXPECT_EQ(form.Top(), 100);
  EXPECT_EQ(form.ClientWidth(), 373);
  DWORD style = GetWindowLongA(form.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
}

TEST(FormTest, MinimumSizeIsWhatTheUserCanDragTo) {
  Form form;
  form.Create({"Main", 610, 459});
  // Both the minimum and ptMinTrackSize measure the whole window with its frame, hence Width and
  // Height rather than the client sizes.
  form.SetMinimumSize(form.Width() - 200, form.Height() - 200);
  // Zeroed, so the sizes checked below must have been written while the message was handled.
  MINMAXINFO info{};
  SendMessageA(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, form.Width() - 200);
  EXPECT_EQ(info.ptMinTrackSize.y, form.Height() - 200);
  EXPECT_EQ(form.MinimumSize().cx, form.Width() - 200);
}

TEST(FormTest, OnResizeRunsWhenFirstShownAndOnEverySizeChange) {
  Form form;
  form.Create({"Main", 610, 459});
  std::vector<int> widths;
  form.OnResize = [&] { widths.push_back(form.ClientWidth()); };
  form.Show();
  ASSERT_FALSE(widths.empty()) << "first showing";
  EXPECT_EQ(widths.back(), 610);
  // The first showing may report more than one size change, so the count is remembered instead of
  // being compared with a fixed number.
  size_t shown = widths.size();
  form.Hide();
  form.Show();
  EXPECT_EQ(widths.size(), shown) << "showing again changes no size";
  form.SetClientSize(500, 400);
  ASSERT_GT(widths.size(), shown);
  EXPECT_EQ(widths.back(), 500);
}

TEST(FormTest, CloseAsksOnCloseWhichDecides) {
  struct Case {
    CloseAction chosen;
    bool visible_after;
    bool destroyed_after;
  };
  // Each action gets a fresh form, since Destroy leaves no window to use again.
  for (const Case& c : {Case{CloseAction::None, true, false}, Case{CloseAction::Hide, false, false},
                        Case{CloseAction::Destroy, false, true}}) {
    Form form;
    form.Create({"Closing", 200, 100});
    form.Show();
    int asked = 0;
    form.OnClose = [&](CloseAction& action) {
      ++asked;
      EXPECT_EQ(action, CloseAction::Hide) << "the default";
      action = c.chosen;
    };
    SendMessageA(form.Handle(), WM_CLOSE, 0, 0);  // the window border's close
    EXPECT_EQ(asked, 1);
    // After Destroy the form must also have dropped its handle, not just lost its window.
    EXPECT_EQ(form.Handle() == nullptr, c.destroyed_after);
    EXPECT_EQ(IsWindow(form.Handle()) != 0, !c.destroyed_after);
    // Visibility is asked only while there is a window, so visible_after is not read for Destroy.
    if (!c.destroyed_after) {
      EXPECT_EQ(form.Visible(), c.visible_after);
    }
  }
}

TEST(FormTest, OfFindsTheFormOfANestedControl) {
  Form form;
  form.Create({"Main", 300, 200});
  Panel panel;
  panel.Create({.parent = form.Handle(), .bounds = {0, 0, 200, 100}});
  CheckBox box;
  // The box is a child of the panel, not of the form, so finding the form means climbing more than
  // one parent.
  box.Create({.parent = panel.Handle(), .text = "Box", .bounds = {0, 0, 80, 17}});
  EXPECT_EQ(Form::Of(box.Handle()), &form);
  EXPECT_EQ(Form::Of(form.Handle()), &form);
  EXPECT_EQ(Form::Of(nullptr), nullptr);
}

}  // namespace
}  // namespace tarvolin::ui
