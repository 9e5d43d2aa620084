/*
 * Checks how window objects and their system windows part company: when the system destroys a
 * window from outside, when a parent is already gone, and when a window procedure refuses
 * creation. The fixture builds an owner, a dialog and controls on it, and the tests destroy one of
 * those windows directly and then look at the objects. The creation tests start from objects
 * without a window and read both the exception's text and the handle left behind. In each case the
 * object must end with a null handle, and some tests go on to create or attach it again.
 */
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/file_list.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/page_control.h"
#include "platform/ui/picture.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/shell_tree.h"
#include "platform/ui/status_bar.h"
#include "platform/win32_file_system.h"

namespace tarvolin::ui {
namespace {

// The tools of every tooltip of this thread: the controls' shared hint
// window among them.
int ToolCount() {
  int count = 0;
  // Tooltips are popup windows, so enumerating the thread's top-level windows finds them. The
  // lambda captures nothing, as it must to serve as a system callback, so the running total
  // travels through the LPARAM.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM total) {
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof(name));
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
          *reinterpret_cast<int*>(total) +=
              static_cast<int>(SendMessageA(hwnd, TTM_GETTOOLCOUNT, 0, 0));
        // TRUE keeps the enumeration going, so the tools of several tooltips add up.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// A form owned by another, as the program's dialogs are: the system destroys
// it, and everything on it, with its owner. Both stay hidden (a shown window
// costs Wine seconds to take down).
class OwnedFormTest : public ::testing::Test {
 protected:
  OwnedFormTest() {
    owner.Create({"Main", 400, 300});
    FormOptions options{"Dialog", 300, 200};
    options.owner = &owner;
    dialog.Create(options);
    // Parents come before children, since each Create needs a live parent handle. The box sits on
    // the panel and the edit directly on the dialog, so destroying the panel alone takes one and
    // leaves the other.
    panel.Create({.parent = dialog.Handle(), .bounds = {0, 0, 300, 100}});
    box.Create({.parent = panel.Handle(), .text = "Box", .bounds = {8, 8, 80, 17}});
    edit.Create({.parent = dialog.Handle(), .bounds = {8, 110, 100, 21}});
    label.Create({.parent = dialog.Handle(), .text = "Label", .left = 8, .top = 140});
  }
  Form owner, dialog;
  Panel panel;
  CheckBox box;
  Edit edit;
  Label label;
};

TEST_F(OwnedFormTest, WindowsDestroyedByTheSystemLeaveTheirObjectsWithoutAHandle) {
  // DestroyWindow sends its destruction messages before it returns, so the handles can be checked
  // at once without pumping a message loop.
  ASSERT_TRUE(DestroyWindow(owner.Handle()));
  for (const Window* window :
       std::vector<const Window*>{&owner, &dialog, &panel, &box, &edit, &label})
    EXPECT_EQ(window->Handle(), nullptr);
  // The objects stay usable: they answer as a window that is not there.
  EXPECT_EQ(box.Text(), "");
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(dialog.Caption(), "");
  EXPECT_EQ(Form::Of(box.Handle()), nullptr);

  // And can be created again, on another form, with their reactions.
  Form other;
  other.Create({"Other", 200, 100});
  box.Create({.parent = other.Handle(), .text = "Again", .bounds = {8, 8, 80, 17}});
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  EXPECT_EQ(Window::FromHandle(box.Handle()), &box);
  EXPECT_EQ(Form::Of(box.Handle()), &other);
  // BM_CLICK acts as a full press and release, so one message must both run the reaction and tick
  // the box.
  SendMessageA(box.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box.Checked());
}

TEST_F(OwnedFormTest, MenuBarOutlivesAFormDestroyedWithItsOwner) {
  int runs = 0;
  Menu bar(Menu::Kind::Bar, {Submenu("&File", {Item("&Open", [&] { ++runs; })})});
  dialog.SetMenu(&bar);
  ASSERT_EQ(GetMenu(dialog.Handle()), bar.Handle());
  ASSERT_TRUE(DestroyWindow(owner.Handle()));
  EXPECT_EQ(dialog.Handle(), nullptr);
  // The system destroys a menu still attached to a window along with that window, so the bar
  // survives only if it is detached during the destruction.
  EXPECT_TRUE(IsMenu(bar.Handle())) << "the system destroyed the form's bar with it";

  Form other;
  other.Create({"Other", 200, 100});
  other.SetMenu(&bar);
  EXPECT_EQ(GetMenu(other.Handle()), bar.Handle());
  EXPECT_TRUE(bar.RunCommand(bar.IdOf("&Open")));
  EXPECT_EQ(runs, 1);
}

TEST_F(OwnedFormTest, HintOfADestroyedControlLeavesTheTooltip) {
  // The shared tooltip may already hold other tools, so the counts are relative: two hints give
  // before + 2, and losing the box leaves before + 1.
  const int before = ToolCount();
  box.SetHint("Reads the tag");
  edit.SetHint("The path");
  ASSERT_EQ(ToolCount(), before + 2);
  ASSERT_TRUE(DestroyWindow(panel.Handle()));  // the box with it, not the edit
  EXPECT_EQ(box.Handle(), nullptr);
  EXPECT_EQ(ToolCount(), before + 1);
  EXPECT_EQ(edit.ShownHint(), "The path");
}

// Creation against a parent that is gone: every kind of control reports it
// with the system's reason, and its object holds no window.
TEST(WindowCreationTest, ControlThatCannotBeCreatedThrowsTheSystemsReason) {
  HWND gone = nullptr;
  {
    Form form;
    form.Create({"Gone", 100, 100});
    gone = form.Handle();
  }
  // Handle values can be reused, so this makes sure the old one names no window before the cases
  // rely on it.
  ASSERT_FALSE(IsWindow(gone));
  Panel panel;
  GroupBox group;
  Label label;
  Button button;
  CheckBox check;
  RadioButton radio;
  Edit edit;
  Memo memo;
  PageControl pages;
  ProgressBar progress;
  StatusBar status;
  Picture picture;
  FileList files;
  ShellTree tree;
  const Rect bounds{0, 0, 50, 20};
  struct Case {
    const char* class_name;
    const Window& window;
    // Creation is deferred in a function so that the exception is thrown inside the loop's try
    // block, not while the table is built.
    std::function<void()> create;
  };
  const Case cases[] = {
      {"TarvolinPanel", panel, [&] { panel.Create({.parent = gone, .bounds = bounds}); }},
      {"BUTTON", group, [&] { group.Create({.parent = gone, .text = "G", .bounds = bounds}); }},
      {"TarvolinLabel", label, [&] { label.Create({.parent = gone, .text = "L"}); }},
      {"BUTTON", button, [&] { button.Create({.parent = gone, .text = "B", .bounds = bounds}); }},
      {"BUTTON", check, [&] { check.Create({.parent = gone, .text = "C", .bounds = bounds}); }},
      {"BUTTON", radio, [&] { radio.Create({.parent = gone, .text = "R", .bounds = bounds}); }},
      {"EDIT", edit, [&] { edit.Create({.parent = gone, .bounds = bounds}); }},
      {"EDIT", memo, [&] { memo.Create({.parent = gone, .bounds = bounds}); }},
      {WC_TABCONTROLA, pages, [&] { pages.Create({.parent = gone, .bounds = bounds}); }},
      {PROGRESS_CLASSA, progress, [&] { progress.Create({.parent = gone, .bounds = bounds}); }},
      {STATUSCLASSNAMEA, status, [&] { status.Create({.parent = gone}); }},
      {"TarvolinPicture", picture, [&] { picture.Create({.parent = gone, .bounds = bounds}); }},
      {WC_LISTVIEWA, files, [&] { files.Create({.parent = gone, .bounds = bounds}); }},
      {WC_TREEVIEWA, tree, [&] { tree.Create({.parent = gone, .bounds = bounds}); }},
  };
  const std::string reason = SystemErrorText(ERROR_INVALID_WINDOW_HANDLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    try {
      c.create();
      // This records a failure without leaving the loop, so the remaining kinds of control are
      // still tried.
      ADD_FAILURE() << "created on a parent that is gone";
    } catch (const WindowError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Cannot create a window of class ") + c.class_name + ": " + reason);
    }
    EXPECT_EQ(c.window.Handle(), nullptr);
  }
}

// A window of our own whose procedure refuses creation.
class Refusing : public Window {
 public:
  void Create() { CreateOwn({.class_name = "TarvolinTestRefusing", .parent = HWND_MESSAGE}); }
  std::vector<UINT> seen;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_CREATE || message == WM_NCDESTROY) seen.push_back(message);
    // Returning -1 from WM_CREATE makes the system destroy the window and the creation call return
    // null. WM_NCDESTROY still goes on to the base class, which needs it to let go of the handle.
    if (message == WM_CREATE) return -1;
    return Window::HandleMessage(message, wparam, lparam);
  }
};

TEST(WindowCreationTest, OwnWindowThatRefusesCreationThrowsAndHoldsNoHandle) {
  Refusing refusing;
  try {
    refusing.Create();
    ADD_FAILURE() << "a refused creation passed";
  } catch (const WindowError& e) {
    // The whole text is compared, so no system reason may follow the class name here, unlike with
    // a missing parent.
    EXPECT_STREQ(e.what(), "Cannot create a window of class TarvolinTestRefusing");
  }
  // The order shows that the window really existed for a moment and was then taken down, each
  // message arriving once.
  EXPECT_EQ(refusing.seen, (std::vector<UINT>{WM_CREATE, WM_NCDESTROY}));
  EXPECT_EQ(refusing.Handle(), nullptr) << "set at WM_NCCREATE, cleared at WM_NCDESTROY";
}

}  // namespace
}  // namespace tarvolin::ui
