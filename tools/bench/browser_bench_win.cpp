// The Browser page's listing of a big folder: the page in a shown window,
// the folder chosen in its tree as a click chooses it, and the message loop
// pumped until the list is complete and painted. Prints the time to the
// first visible entries, to the full list, and the longest time the
// user-interface thread spent in one message (the choice itself included),
// which is how long the window could not answer; then, apart, the parts of
// the work: reading the folder (FolderEntries) and filling a list view with
// its names.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/browser_page.h"
#include "app/ui/browser_page.h"
#include "platform/ui/form.h"
#include "tools/bench/bench.h"
#include "tracklist/track_list.h"

namespace tarvolin::bench {

namespace {

class IdleContext : public BrowserPageContext {
 public:
  LoadOptions CurrentLoadOptions() const override { return {}; }
  void OpenPlaylist() override {}
  void DeleteFiles() override {}
  void ShowHourglass(bool) override {}
  void Minimise(const std::string&) override {}
  void Restore(const std::string&) override {}
  void RepaintWindow() override {}
  void GridClick() override {}
};

struct ListingTimes {
  double first = 0;    // the choice until some entries are shown and painted
  double full = 0;     // the choice until the list is complete and painted
  double blocked = 0;  // the longest single message (or the choice) on the thread
  int entries = 0;
};

struct ControlSearch {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK FindControl(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<ControlSearch*>(data);
  if (GetWindowLongPtrW(hwnd, GWLP_ID) != search->id) return TRUE;
  search->found = hwnd;
  return FALSE;
}

// The page's control with the ID under host.
HWND ControlById(HWND host, int id) {
  ControlSearch search{id};
  EnumChildWindows(host, FindControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

ListingTimes ChooseAndWait(BrowserPage& page, ui::ShellTree& tree, HWND list,
                           const std::string& folder) {
  ListingTimes times;
  const double start = Now();
  if (!tree.SelectPath(folder)) {
    std::fprintf(stderr, "bench: the tree has no entry for %s\n", folder.c_str());
    return times;
  }
  times.blocked = Now() - start;
  for (;;) {
    const int count = ListView_GetItemCount(list);
    if (count > 0 && times.first == 0) {
      UpdateWindow(list);
      times.first = Now() - start;
    }
    if (!page.Listing()) {
      UpdateWindow(list);
      times.full = Now() - start;
      times.entries = count;
      if (times.first == 0) times.first = times.full;
      return times;
    }
    MSG message;
    const double before = Now();
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
      times.blocked = std::max(times.blocked, Now() - before);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
}

void Print(const char* name, const ListingTimes& t) {
  std::printf("  %-22s %6d entries  first shown %8.1f ms  full list %8.1f ms  blocked %8.1f ms\n",
              name, t.entries, t.first * 1e3, t.full * 1e3, t.blocked * 1e3);
}

}  // namespace

void PrintBrowserBench(const std::string& folder, const std::string& other, int repeat) {
  std::string big = folder;
  if (big.size() > 3 && big.back() == '\\') big.pop_back();
  std::printf("The Browser page choosing %s (and %s between runs)\n", big.c_str(), other.c_str());

  ui::ShellTree::PrepareShell(BrowserPage::ShellIcons());
  TrackList tracks;
  IdleContext context;
  ui::Form host;
  host.Create({"Browser", 600, 240});
  BrowserPage page(tracks, context);
  page.Create(host.Handle());
  host.Show();
  UpdateWindow(host.Handle());
  const HWND list = ControlById(host.Handle(), BrowserPage::kFileList);
  auto& tree = dynamic_cast<ui::ShellTree&>(
      *ui::Window::FromHandle(ControlById(host.Handle(), BrowserPage::kFolderTree)));

  ListingTimes first = ChooseAndWait(page, tree, list, big);
  Print("first choice", first);
  ListingTimes best{1e9, 1e9, 1e9, 0};
  for (int i = 0; i < repeat; ++i) {
    ChooseAndWait(page, tree, list, other);
    ListingTimes t = ChooseAndWait(page, tree, list, big);
    best.first = std::min(best.first, t.first);
    best.full = std::min(best.full, t.full);
    best.blocked = std::min(best.blocked, t.blocked);
    best.entries = t.entries;
  }
  Print("again (best)", best);

  // Leaving the big folder, its list complete: the list empties.
  Print("big, then leaving it", ChooseAndWait(page, tree, list, other));

  // A newer choice during a listing: the big folder, then at once the other
  // one; the figure is the time until the other folder's entries stand alone.
  {
    const double start = Now();
    tree.SelectPath(big);
    ListingTimes t = ChooseAndWait(page, tree, list, other);
    t.full = Now() - start;
    Print("big, then at once other", t);
  }

  // The parts, apart from the window.
  double start = Now();
  const std::vector<std::string> names = FolderEntries(big);
  const double reading = Now() - start;
  ui::FileList alone;
  alone.Create({.parent = host.Handle(), .bounds = {0, 0, 100, 100}});
  start = Now();
  alone.BeginUpdate();
  for (const std::string& name : names) alone.Add(name);
  alone.EndUpdate();
  UpdateWindow(alone.Handle());
  const double filling = Now() - start;
  std::printf("  parts: reading the folder %.1f ms, filling a list view with %zu names %.1f ms\n",
              reading * 1e3, names.size(), filling * 1e3);
  std::printf("@browser first_ms %.1f\n@browser full_ms %.1f\n@browser blocked_ms %.1f\n",
              first.first * 1e3, first.full * 1e3, first.blocked * 1e3);
  std::printf(
      "@browser again_first_ms %.1f\n@browser again_full_ms %.1f\n"
      "@browser again_blocked_ms %.1f\n",
      best.first * 1e3, best.full * 1e3, best.blocked * 1e3);
}

}  // namespace tarvolin::bench
