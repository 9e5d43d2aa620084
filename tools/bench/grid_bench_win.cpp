// The loading command and the track list's operations through the real grid:
// the track list's grid (a VirtualGrid over the TrackList) in a shown top-level window laid out as
// the main window, with the grid's own GDI text measure and a status bar. Each operation is timed
// until the window has painted its result: the message queue pumped until empty, then UpdateWindow
// of the grid and the status bar.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"
#include "tools/bench/bench.h"
#include "tracklist/loading.h"
#include "tracklist/track_list.h"
#include "tracklist/ui/load_progress_view.h"
#include "tracklist/ui/track_grid.h"

namespace tarvolin::bench {

namespace {

// The main window's client size and the places of its grid and status bar
// once it is shown.
constexpr int kClientWidth = 610, kClientHeight = 459;
constexpr int kGridTop = 272, kGridHeight = 171, kStatusHeight = 19;

// What the main window does for the loading commands. Its click reaction
// refreshes the File Info page, which is not part of this benchmark.
class BenchLoadWindow : public LoadWindow {
 public:
  void ShowHourglass(bool on) override {
    if (on)
      ui::Application::BeginWait();
    else
      ui::Application::EndWait();
  }
  void Minimise(const std::string& title) override {
    ui::Application::Minimize();
    ui::Application::SetTitle(title);
  }
  void Restore(const std::string& title) override {
    ui::Application::Restore();
    ui::Application::SetTitle(title);
  }
  void RepaintWindow() override {
    if (ui::Form* form = ui::Application::MainForm())
      RedrawWindow(form->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  void GridClick() override {}
};

// Counts the grid's WM_PAINT messages, to show that painting happened.
constexpr UINT_PTR kPaintCounterId = 0x7042;
LRESULT CALLBACK CountPaints(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR data) {
  if (message == WM_PAINT) ++*reinterpret_cast<int*>(data);
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

// A track list and its grid, as the main window has them at start.
struct Grid {
  TrackList tracks;  // first: the grid below sets its hooks
  TrackGrid grid{tracks};
  int paints = 0;
  ~Grid() { RemoveWindowSubclass(grid.Handle(), CountPaints, kPaintCounterId); }
};

// The shown window that holds one grid at a time.
class Host {
 public:
  Host() {
    ui::FormOptions options;
    options.caption = "Tarvolin grid benchmark";
    options.client_width = kClientWidth;
    options.client_height = kClientHeight;
    options.centred = false;
    form_.Create(options);
    if (!form_.Handle()) return;
    status_.Create({.parent = form_.Handle(), .panels = 3, .height = kStatusHeight});
    status_.SetPanelWidth(0, 90);
    status_.SetPanelWidth(1, 320);
    // The progress bar at its place in the main window.
    bar_.Create({.parent = form_.Handle(), .bounds = {216, 231, kClientWidth - 216, 15}});
    bar_.SetRange(0, 100);
    bar_.SetStep(1);
    ui::Application::SetMainForm(&form_);
    form_.Show();
    Settle(nullptr);
  }

  bool Shown() const { return form_.Handle() && IsWindowVisible(form_.Handle()); }

  // A new, empty grid in the main window's place; the previous one must be
  // gone (child windows are cheap to destroy, unlike the shown host).
  std::unique_ptr<Grid> NewGrid() {
    auto g = std::make_unique<Grid>();
    g->grid.Create(
        {.parent = form_.Handle(), .bounds = {-2, kGridTop, form_.Width() - 5, kGridHeight}});
    SetWindowSubclass(g->grid.Handle(), CountPaints, kPaintCounterId,
                      reinterpret_cast<DWORD_PTR>(&g->paints));
    g->tracks.Hooks().show_status = [this](const std::string& text) {
      status_.SetPanelText(0, text);
    };
    g->tracks.WriteHeader();
    g->tracks.FitColumn(kNumColumn);
    g->tracks.ShowFileCount();
    Settle(g.get());
    g->paints = 0;
    return g;
  }

  // Until the window shows what the model holds: the grid's deferred update
  // runs from the queue, and painting follows.
  void Settle(Grid* g) {
    ui::Application::ProcessMessages();
    if (g) UpdateWindow(g->grid.Handle());
    UpdateWindow(status_.Handle());
  }

  std::string Status() const { return status_.PanelText(0); }
  HWND Window() const { return form_.Handle(); }
  HWND StatusWindow() const { return status_.Handle(); }
  ui::ProgressBar& Bar() { return bar_; }

 private:
  ui::Form form_;
  ui::StatusBar status_;
  ui::ProgressBar bar_;
};

// One window for the whole run, made on first use and never destroyed:
// destroying a shown window costs about 2 s under Wine, and the process's
// end takes it away.
Host& TheHost() {
  static Host* host = new Host;
  return *host;
}

// The time of action alone and with the window's painting after it.
template <typename Action>
GridOpTime Timed(Host& host, Grid& g, Action action) {
  const double start = Now();
  action();
  const double called = Now();
  host.Settle(&g);
  return {called - start, Now() - start};
}

GridOpTime Least(const GridOpTime& a, const GridOpTime& b) {
  return {std::min(a.call, b.call), std::min(a.painted, b.painted)};
}

}  // namespace

bool GridBenchAvailable() { return TheHost().Shown(); }

GridLoadTimes GridLoadingPass(const std::string& folder, int repeat) {
  Host& host = TheHost();
  GridLoadTimes best;
  for (int i = 0; i < repeat; ++i) {
    std::unique_ptr<Grid> g = host.NewGrid();
    BenchLoadWindow window;
    LoadOptions options;
    options.read_on_load = true;
    options.min_on_load = false;
    const double start = Now();
    AddDirectory(g->tracks, window, options, folder);
    const double loaded = Now();
    host.Settle(g.get());
    const double end = Now();
    GridLoadTimes run;
    run.files = g->tracks.FileCount();
    run.seconds = end - start;
    run.show_seconds = end - loaded;
    run.paints = g->paints;
    run.status = host.Status();
    if (i == 0 || run.seconds < best.seconds) best = run;
  }
  return best;
}

GridProgressTimes GridProgressPass(const std::string& folder, int repeat) {
  Host& host = TheHost();
  GridProgressTimes best;
  // Runs without and with progress take turns, so that both meet the same
  // state of the machine.
  for (int i = 0; i < 2 * repeat; ++i) {
    const bool with = i % 2 == 1;
    std::unique_ptr<Grid> g = host.NewGrid();
    std::unique_ptr<LoadProgressView> view;
    double in_updates = 0;
    if (with) {
      view = std::make_unique<LoadProgressView>(
          g->tracks, LoadProgressViewArgs{.bar = &host.Bar(),
                                          .status_text = [&host] { return host.Status(); },
                                          .window = host.Window(),
                                          .status = host.StatusWindow()});
      const auto show = g->tracks.Hooks().show_progress;
      g->tracks.Hooks().show_progress = [&in_updates, show](int committed, int expected) {
        const double start = Now();
        show(committed, expected);
        in_updates += Now() - start;
      };
    }
    BenchLoadWindow window;
    LoadOptions options;
    const double start = Now();
    AddDirectory(g->tracks, window, options, folder);
    host.Settle(g.get());
    const double seconds = Now() - start;
    best.files = g->tracks.FileCount();
    if (!with) {
      if (best.without_seconds == 0 || seconds < best.without_seconds)
        best.without_seconds = seconds;
      continue;
    }
    if (best.with_seconds == 0 || seconds < best.with_seconds) {
      best.with_seconds = seconds;
      best.updates = static_cast<int>(view->Shown());
      best.update_seconds = in_updates;
      best.status = host.Status();
      best.bar_position = host.Bar().Position();
    }
  }
  return best;
}

GridRowTimes GridRowsBench(int rows, int repeat) {
  Host& host = TheHost();
  // The texts of the track list bench.
  std::vector<std::string> paths, artists, titles;
  paths.reserve(rows);
  artists.reserve(rows);
  titles.reserve(rows);
  for (int i = 0; i < rows; ++i) {
    paths.push_back("C:\\Music\\Folder " + std::to_string(i / 100) + "\\" + std::to_string(i) +
                    " - A Song With A Longer Name.mp3");
    artists.push_back("Artist " + std::to_string(i % 997));
    titles.push_back("Title number " + std::to_string(i));
  }

  GridRowTimes best;
  for (int i = 0; i < repeat; ++i) {
    std::unique_ptr<Grid> g = host.NewGrid();
    TrackList& tracks = g->tracks;
    GridRowTimes run;
    run.rows = rows;
    run.append = Timed(host, *g, [&] {
      for (int r = 0; r < rows; ++r) tracks.AppendTrack(paths[r], artists[r], titles[r]);
    });
    for (int c : {kFilenameColumn, kArtistColumn, kTitleColumn})
      run.fit[c] = Timed(host, *g, [&] { tracks.FitColumn(c); });
    run.show_count = Timed(host, *g, [&] { tracks.ShowFileCount(); });
    run.scroll = Timed(host, *g, [&] { tracks.SetCurrentRow(tracks.FileCount()); });
    run.repaint = Timed(host, *g, [&] { InvalidateRect(g->grid.Handle(), nullptr, TRUE); });
    run.top_after_scroll = ListView_GetTopIndex(g->grid.Handle()) + 1;
    run.shown_rows = ListView_GetItemCount(g->grid.Handle());
    run.paints = g->paints;
    run.status = host.Status();
    for (int c = 0; c < kTrackListColumns; ++c) run.widths[c] = tracks.ColumnWidth(c);
    if (i == 0) {
      best = run;
      continue;
    }
    // Each figure the least of the runs: the one least disturbed.
    best.append = Least(best.append, run.append);
    for (int c = 0; c < kTrackListColumns; ++c) best.fit[c] = Least(best.fit[c], run.fit[c]);
    best.show_count = Least(best.show_count, run.show_count);
    best.scroll = Least(best.scroll, run.scroll);
    best.repaint = Least(best.repaint, run.repaint);
  }
  return best;
}

}  // namespace tarvolin::bench
