/*
 * Drives the static Application calls against a real window: title, minimising, nested waits,
 * message loop and timer. The fixture registers a new form as the main form before a test body
 * runs. Results are read back through the wrappers and through Win32 itself, so a wrapper that
 * merely remembers a value would not pass. Closing and timer ticks need messages handled, so those
 * tests go through Run or ProcessMessages.
 */
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace tarvolin::ui {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    form.Create({"", 300, 200});
    Application::SetTitle("");
    Application::SetMainForm(&form);
  }
  // Runs before the form member is destroyed, so Application is not left with a pointer to a dead
  // form.
  ~ApplicationTest() override { Application::SetMainForm(nullptr); }
  Form form;
};

TEST_F(ApplicationTest, TitleIsTheMainFormsCaption) {
  EXPECT_EQ(form.Caption(), "");
  Application::SetTitle("Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(form.Caption(), "Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(Application::Title(), "Tarvolin v.2.0 Freeware Edition");
  char taskbar[100] = {};
  GetWindowTextA(form.Handle(), taskbar, sizeof(taskbar));
  EXPECT_STREQ(taskbar, "Tarvolin v.2.0 Freeware Edition");
}

TEST_F(ApplicationTest, MinimiseAndRestore) {
  form.Show();
  Application::Minimize();
  EXPECT_TRUE(Application::Minimized());
  EXPECT_TRUE(IsIconic(form.Handle()));
  Application::Restore();
  EXPECT_FALSE(Application::Minimized());
  EXPECT_EQ(form.ClientWidth(), 300);
}

TEST_F(ApplicationTest, HourglassNests) {
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  EXPECT_FALSE(Application::Waiting());
  {
    WaitCursor outer;
    EXPECT_EQ(GetCursor(), wait);
    {
      WaitCursor inner;
      EXPECT_TRUE(Application::Waiting());
    }
    EXPECT_TRUE(Application::Waiting()) << "the outer wait still holds";
    EXPECT_EQ(GetCursor(), wait);
    // The form keeps the hourglass when the mouse moves over it.
    SendMessageA(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), wait);
  }
  EXPECT_FALSE(Application::Waiting());
  EXPECT_NE(GetCursor(), wait);
  Application::EndWait();  // one too many changes nothing
  EXPECT_FALSE(Application::Waiting());
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormIsClosed) {
  form.SetCloseAction(CloseAction::Destroy);
  bool closed = false;
  form.OnClose = [&](CloseAction&) { closed = true; };
  // Posted, not sent: the message waits in the queue until Run starts, so the close happens inside
  // the loop that must end on it.
  PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Application::Run(), 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(form.Handle(), nullptr);
}

TEST_F(ApplicationTest, TimerRunsOnThisThreadThroughTheMessageLoop) {
  Timer timer(10);
  int ticks = 0;
  DWORD thread = 0;
  timer.OnTimer = [&] {
    ++ticks;
    thread = GetCurrentThreadId();
  };
  Application::ProcessMessages();
  EXPECT_EQ(ticks, 0) << "not enabled";
  timer.SetEnabled(true);
  // At most 200 rounds of 10 ms, about two seconds, for two ticks.
  for (int i = 0; i < 200 && ticks < 2; ++i) {
    Sleep(10);
    Application::ProcessMessages();
  }
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(thread, GetCurrentThreadId());
  timer.SetEnabled(false);
  int stopped_at = ticks;
  // Five periods of the 10 ms timer, enough to show a tick if it still ran.
  Sleep(50);
  Application::ProcessMessages();
  EXPECT_EQ(ticks, stopped_at);
}

}  // namespace
}  // namespace tarvolin::ui
