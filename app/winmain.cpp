// Start-up: the main window with the track list and the event loop.
#include <windows.h>
#include <commctrl.h>

#include "app/app_title.h"
#include "platform/win32_text_measure.h"
#include "tracklist/track_list.h"

namespace {

using tarvolin::TrackList;

// The window's handles and its track list. The hooks set in CreateChildren keep a reference to
// this object, so it must stay at one address for as long as they can run.
struct MainWindow {
  HWND window = nullptr;
  HWND grid = nullptr;    // StringGrid1: a virtual report list over the track list
  HWND status = nullptr;  // the status bar
  TrackList tracks;
};

// How MainWindowProc reaches the window's state; null before WinMain sets it and after the event
// loop ends.
MainWindow* g_main = nullptr;

// The grid shows the file rows and the spare row; the header row is the
// list view's own header.
void SyncGrid(MainWindow& main) {
  // Row 0 is the header, so 5 rows give 4 items. LVSICF_NOSCROLL keeps the scroll position when
  // the count changes.
  ListView_SetItemCountEx(main.grid, main.tracks.RowCount() - 1, LVSICF_NOSCROLL);
  for (int c = 0; c < tarvolin::kTrackListColumns; ++c)
    ListView_SetColumnWidth(main.grid, c, main.tracks.ColumnWidth(c));
  // Cell texts may have changed while the count did not; the repaint makes the list ask for them
  // again.
  InvalidateRect(main.grid, nullptr, FALSE);
}

void CreateChildren(MainWindow& main, HINSTANCE instance) {
  main.status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                0, 0, 0, 0, main.window, nullptr, instance, nullptr);
  // With LVS_OWNERDATA the list stores no cell text and asks for it through LVN_GETDISPINFO, so
  // the track list stays the one holder of the texts.
  main.grid = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA |
                                  LVS_SHOWSELALWAYS,
                              0, 0, 0, 0, main.window, nullptr, instance, nullptr);
  ListView_SetExtendedListViewStyle(main.grid, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // A negative height sets the character height, here 11 pixels, without the internal leading.
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
  SendMessageA(main.grid, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageA(main.status, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  for (int c = 0; c < tarvolin::kTrackListColumns; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = main.tracks.ColumnWidth(c);
    // The structure wants a writable pointer, but inserting a column only reads the text.
    column.pszText = const_cast<char*>(main.tracks.Cell(c, 0).c_str());
    ListView_InsertColumn(main.grid, c, &column);
  }
  // Set once both controls exist, because the callbacks send messages to them.
  auto& hooks = main.tracks.Hooks();
  hooks.measure_text = tarvolin::MeasureGridText;
  hooks.repaint = [&main] { SyncGrid(main); };
  hooks.show_status = [&main](const std::string& text) {
    SendMessageA(main.status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
  };
  main.tracks.ShowFileCount();
  SyncGrid(main);
}

void Layout(MainWindow& main) {
  RECT client;
  GetClientRect(main.window, &client);
  // On WM_SIZE the status bar places itself at the bottom of its parent and ignores the sizes
  // passed, so it has to go before its height is measured.
  SendMessageA(main.status, WM_SIZE, 0, 0);
  RECT bar;
  GetWindowRect(main.status, &bar);
  // The grid gets what the bar leaves: a client height of 440 and a bar of 20 give 420.
  int height = client.bottom - (bar.bottom - bar.top);
  MoveWindow(main.grid, 0, 0, client.right, height, TRUE);
  main.tracks.SetGridWidth(client.right);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  MainWindow* main = g_main;
  switch (message) {
    case WM_SIZE:
      // Sizes can arrive before the grid is made; WinMain calls Layout itself once the children
      // exist.
      if (main && main->grid) Layout(*main);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (main && header->hwndFrom == main->grid && header->code == LVN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(lparam);
        if (info->item.mask & LVIF_TEXT) {
          // List items count from 0 below the header, so item 0 is row 1 of the track list.
          const std::string& text = main->tracks.Cell(info->item.iSubItem, info->item.iItem + 1);
          // Copies at most cchTextMax - 1 characters and ends the text with a zero, so a long cell
          // is cut to the list's buffer.
          lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
        }
        return 0;
      }
      break;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour passed as a class brush has to be its index plus one.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = "TForm1";
  if (!RegisterClassExA(&window_class)) return 1;

  MainWindow main;
  // Set before the window is created, since CreateWindowExA already calls MainWindowProc.
  g_main = &main;
  main.window = CreateWindowExA(0, "TForm1", tarvolin::AppTitle, WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr,
                                instance, nullptr);
  if (!main.window) return 1;
  CreateChildren(main, instance);
  Layout(main);
  ShowWindow(main.window, show);
  UpdateWindow(main.window);

  MSG message;
  // GetMessageA gives 0 for WM_QUIT and -1 on an error; both end the loop.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  g_main = nullptr;
  return static_cast<int>(message.wParam);
}
