// The main window on the screen: the status bar over the track list's
// edge, maximized and restored, and the place and folder that a start puts
// back from the settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "tests/support/file_list_wait.h"
#include "tests/support/form_controls.h"
#include "tests/support/main_window_parts.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

// A settings key of the tests' own.
const char kTestKey[] = "SOFTWARE\\Tarvolin\\MainFormPlaceTest";

// What the X server shows in a row of the screen from left to right (the
// screen's own pixels, not a picture the process paints of its window).
std::vector<COLORREF> ScreenRow(POINT from, int width) {
  std::vector<COLORREF> row;
  HDC screen = GetDC(nullptr);
  for (int x = 0; x < width; ++x) row.push_back(GetPixel(screen, from.x + x, from.y));
  ReleaseDC(nullptr, screen);
  return row;
}

void PaintAWhile() {
  for (int i = 0; i < 10; ++i) {
    ui::Application::ProcessMessages();
    Sleep(30);
  }
}

// The track list's bottom edge lies under the status bar, maximized or not:
// painting the list (as any scroll or redraw of it does) leaves the status
// bar's panels as the status bar paints them, and they keep their texts.
TEST(MainFormStart, TheTrackListNeverPaintsOverTheStatusBar) {
  DeleteRegistryTree(kTestKey);
  MainForm main;
  main.Create(kTestKey);
  main.Show();
  ui::StatusBar& status = StatusOf(main);
  status.SetPanelText(1, "Current file size: 4 Kb");
  const HWND grid = GridWindow(main);
  for (const int show : {SW_MAXIMIZE, SW_RESTORE, SW_MAXIMIZE}) {
    SCOPED_TRACE(show == SW_MAXIMIZE ? "maximized" : "restored");
    ShowWindow(main.Handle(), show);
    PaintAWhile();
    RECT grid_rect{}, status_rect{};
    GetWindowRect(grid, &grid_rect);
    GetWindowRect(status.Handle(), &status_rect);
    // The designed layout overlaps them by a few pixels.
    ASSERT_GT(grid_rect.bottom, status_rect.top);
    // The rows they share, with the list out of the way and then painted;
    // left of the clock, whose text changes meanwhile.
    const int width = status.PanelRect(1).right;
    auto shared_rows = [&] {
      std::vector<std::vector<COLORREF>> rows;
      for (int y = status_rect.top; y < grid_rect.bottom; ++y)
        rows.push_back(ScreenRow({status_rect.left, y}, width));
      return rows;
    };
    ShowWindow(grid, SW_HIDE);
    PaintAWhile();
    const auto alone = shared_rows();
    ShowWindow(grid, SW_SHOW);
    RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    PaintAWhile();
    EXPECT_TRUE(shared_rows() == alone) << "the track list paints over the status bar";
    // The panels' texts show: each holds pixels in the text colour.
    for (int panel : {0, 1}) {
      RECT part = status.PanelRect(panel);
      MapWindowPoints(status.Handle(), nullptr, reinterpret_cast<POINT*>(&part), 2);
      int text_pixels = 0;
      for (int y = part.top; y < part.bottom; ++y)
        for (const COLORREF c : ScreenRow({part.left, y}, part.right - part.left))
          text_pixels += c == GetSysColor(COLOR_BTNTEXT);
      EXPECT_GT(text_pixels, 20) << "panel " << panel << " shows no text";
    }
  }
  main.Close();
  DeleteRegistryTree(kTestKey);
}

// The window's place as the system keeps it: the normal bounds, and
// whether it is maximized.
WindowPlace PlaceOf(const MainForm& main) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(main.Handle(), &placement);
  const RECT& r = placement.rcNormalPosition;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top, IsZoomed(main.Handle()) != FALSE};
}

std::string TreeFolder(const MainForm& main) {
  return ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree).SelectedPath();
}

// "Save configuration" and closing with "Auto save configuration" keep the
// window's normal bounds, its maximized state and the tree's folder; the
// next start puts them back.
TEST(MainFormStart, TheWindowsPlaceAndTheTreesFolderComeBackAtTheNextStart) {
  DeleteRegistryTree(kTestKey);
  testing::TempFolder dir;
  dir.Write("song.mp3", testing::SilentFrames(1));
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "normal");
    const WindowPlace kept{90 + maximized, 70, 800, 560, maximized};
    {
      MainForm main;
      main.Create(kTestKey);
      main.ShowAtKeptPlace();
      SetWindowPos(main.Handle(), nullptr, kept.left, kept.top, kept.width, kept.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      if (maximized) ShowWindow(main.Handle(), SW_MAXIMIZE);
      ASSERT_TRUE(ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree).SelectPath(dir.Path()));
      if (maximized) {
        main.Close();  // Auto save is on by default
      } else {
        ClickControl(main, OptionsPage::kSaveSettingsButton);
        ControlIn<ui::CheckBox>(main, OptionsPage::kAutoSaveCheck).SetChecked(false);
        main.Close();
      }
    }
    RegistryKey key = RegistryKey::OpenOrCreate(kTestKey);
    EXPECT_EQ(key.ReadString("WindowLeft"), std::to_string(kept.left));
    EXPECT_EQ(key.ReadString("WindowMaximized"), maximized ? "1" : "0");
    EXPECT_EQ(key.ReadString("BrowserFolder"), dir.Path());

    MainForm next;
    next.Create(kTestKey);
    // Before the window shows: the folder chosen, and its listing started
    // (a worker reads it; the list fills from the message loop).
    EXPECT_EQ(TreeFolder(next), dir.Path());
    const auto& files = ControlIn<ui::FileList>(next, BrowserPage::kFileList);
    ASSERT_TRUE(WaitUntilFilled(files));
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Caption(0), "song.mp3");
    next.ShowAtKeptPlace();
    EXPECT_EQ(PlaceOf(next), kept);
    ControlIn<ui::CheckBox>(next, OptionsPage::kAutoSaveCheck).SetChecked(true);
    next.Close();
  }
  DeleteRegistryTree(kTestKey);
}

// A kept place off every screen, or damaged, gives the designed place; a
// kept folder that is gone, the tree's top entry.
TEST(MainFormStart, APlaceOffEveryScreenAndAFolderThatIsGoneGiveTheDefaults) {
  DeleteRegistryTree(kTestKey);
  WindowPlace designed;
  std::string top_entry;
  {
    MainForm fresh;
    fresh.Create(kTestKey);
    fresh.ShowAtKeptPlace();
    designed = PlaceOf(fresh);
    top_entry = TreeFolder(fresh);
    ControlIn<ui::CheckBox>(fresh, OptionsPage::kAutoSaveCheck).SetChecked(false);
    fresh.Close();
  }
  std::string gone;
  {
    testing::TempFolder dir;
    gone = dir.Path();
  }
  const struct {
    const char* left;
    const char* width;
  } cases[] = {{"-20000", "800"}, {"30000", "800"}, {"100", "0"}, {"1OO", "800"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.width);
    RegistryKey key = RegistryKey::OpenOrCreate(kTestKey);
    key.WriteString("WindowLeft", c.left);
    key.WriteString("WindowTop", "50");
    key.WriteString("WindowWidth", c.width);
    key.WriteString("WindowHeight", "600");
    key.WriteString("WindowMaximized", "1");
    key.WriteString("BrowserFolder", gone);
    MainForm main;
    main.Create(kTestKey);
    main.ShowAtKeptPlace();
    EXPECT_EQ(PlaceOf(main), designed);
    EXPECT_EQ(TreeFolder(main), top_entry);
    main.Close();
  }
  DeleteRegistryTree(kTestKey);
}

}  // namespace
}  // namespace tarvolin
