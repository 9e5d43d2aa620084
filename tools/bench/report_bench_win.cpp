// "Make m3u playlist" and "ASCII table" over many listed files, run as the
// main window runs them: the command on the user-interface thread, the job
// on its worker, the user-interface thread in its message loop meanwhile,
// with a shown window holding the progress bar where the main window has
// it. A probe thread posts a time-stamped message to the user-interface
// thread every millisecond; how long those waited to be handled shows
// whether the window stayed responsive while the job ran.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/read_ahead.h"
#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/worker.h"
#include "playlists/ascii_table.h"
#include "playlists/playlist_lines.h"
#include "playlists/ui/ascii_table.h"
#include "playlists/ui/m3u_writer.h"
#include "tags/id3v1.h"
#include "tools/bench/bench.h"
#include "tracklist/track_list.h"

namespace tarvolin::bench {
namespace {

// Where the main window has its progress bar, in a window of its size.
constexpr int kClientWidth = 610, kClientHeight = 459;
constexpr int kBarLeft = 216, kBarTop = 231, kBarHeight = 15;
constexpr double kLateMs = 50;

// The save dialog answered with the benchmark's output file; a message box
// (a failed write) is printed and answered OK.
class BenchDialogs : public ui::DialogService {
 public:
  std::string save_as;
  ui::MessageResult ShowMessage(const ui::MessageBoxArgs& args) override {
    std::printf("    message box: \"%s\"\n", args.text.c_str());
    return ui::MessageResult::Ok;
  }
  std::optional<std::string> ShowOpenDialog(const ui::OpenDialogArgs&) override {
    return std::nullopt;
  }
  std::optional<std::string> ShowSaveDialog(const ui::SaveDialogArgs&, int*) override {
    return save_as;
  }
  void ShowFindDialog(ui::FindDialogEvents) override {}
  void CloseFindDialog() override {}
  bool FindDialogOpen() const override { return false; }
};

int64_t Ticks() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

double TickMs(int64_t ticks) {
  static const double per_ms = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  return static_cast<double>(ticks) / per_ms;
}

// A hidden window of the user-interface thread that takes the probes.
constexpr UINT kProbeMessage = WM_APP + 0x3B;
class ProbeWindow : public ui::Window {
 public:
  ProbeWindow() { CreateOwn({.class_name = "TarvolinBenchProbe", .parent = HWND_MESSAGE}); }
  void Reset() { count = 0, late = 0, longest_ms = 0, total_ms = 0; }
  int count = 0, late = 0;
  double longest_ms = 0, total_ms = 0;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != kProbeMessage) return Window::HandleMessage(message, wparam, lparam);
    const int64_t posted =
        static_cast<int64_t>((static_cast<uint64_t>(wparam) << 32) | static_cast<uint32_t>(lparam));
    const double waited = TickMs(Ticks() - posted);
    ++count;
    total_ms += waited;
    longest_ms = std::max(longest_ms, waited);
    if (waited > kLateMs) ++late;
    return 0;
  }
};

// Posts a probe every millisecond while it lives.
class Prober {
 public:
  explicit Prober(HWND target) : target_(target) {
    thread_ = CreateThread(nullptr, 0, &Prober::Run, this, 0, nullptr);
  }
  ~Prober() {
    stop_ = true;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* p = static_cast<Prober*>(self);
    while (!p->stop_) {
      // The time in two halves: LPARAM has 32 bits on 32-bit Windows.
      const uint64_t now = static_cast<uint64_t>(Ticks());
      PostMessageA(p->target_, kProbeMessage, static_cast<WPARAM>(now >> 32),
                   static_cast<LPARAM>(static_cast<uint32_t>(now)));
      Sleep(1);
    }
    return 0;
  }
  HWND target_;
  HANDLE thread_;
  std::atomic<bool> stop_{false};
};

// Counts the positions set on the bar.
LRESULT CALLBACK CountPositions(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR data) {
  if (message == PBM_SETPOS) ++*reinterpret_cast<int*>(data);
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

// The shown window with the progress bar, made once: destroying a shown
// window costs about 2 s under Wine.
struct ReportHost {
  ui::Form form;
  ui::ProgressBar bar;
  ProbeWindow probe;
  int positions = 0;
  ReportHost() {
    ui::FormOptions options;
    options.caption = "Tarvolin report benchmark";
    options.client_width = kClientWidth;
    options.client_height = kClientHeight;
    options.centred = false;
    form.Create(options);
    bar.Create({.parent = form.Handle(),
                .bounds = {kBarLeft, kBarTop, kClientWidth - kBarLeft, kBarHeight}});
    bar.SetRange(0, 100);
    bar.SetStep(1);
    SetWindowSubclass(bar.Handle(), CountPositions, 1, reinterpret_cast<DWORD_PTR>(&positions));
    form.Show();
    ui::Application::ProcessMessages();
  }
};

ReportHost& TheReportHost() {
  static ReportHost* host = new ReportHost;
  return *host;
}

struct JobTimes {
  double seconds = 0;        // from the command until the job has ended
  double click_seconds = 0;  // the command itself, on the user-interface thread
  int positions = 0;         // positions set on the bar
  int probes = 0, late = 0;
  double longest_ms = 0, mean_ms = 0;
  int64_t bytes = 0;
  bool bar_full = false;
};

int64_t FileBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Runs one job: click, then the message loop as the program's until it
// has ended.
template <typename Click, typename Running, typename Wait>
JobTimes RunJob(ReportHost& host, const std::string& output, Click click, Running running,
                Wait wait) {
  DeleteFileA(output.c_str());
  host.positions = 0;
  host.probe.Reset();
  JobTimes t;
  {
    Prober prober(host.probe.Handle());
    const double start = Now();
    click();
    t.click_seconds = Now() - start;
    while (running()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      ui::Application::ProcessMessages();
    }
    t.seconds = Now() - start;
    ui::Application::ProcessMessages();
  }
  wait();
  t.positions = host.positions;
  t.probes = host.probe.count;
  t.late = host.probe.late;
  t.longest_ms = host.probe.longest_ms;
  t.mean_ms = host.probe.count ? host.probe.total_ms / host.probe.count : 0;
  t.bytes = FileBytes(output);
  t.bar_full = host.bar.Position() == host.bar.Max();
  return t;
}

// A read alone over the first n paths, on this thread: seconds per file,
// what the table's job cannot go below.
template <typename Read>
double ReadingAlone(const std::vector<std::string>& list, int n, Read read) {
  const double start = Now();
  for (int i = 0; i < n; ++i) (void)read(list[static_cast<size_t>(i) % list.size()]);
  return (Now() - start) / n;
}

// The table job as it was before its lean read, kept here only as the
// reference the job is measured against: the same lines, each file's tags
// read by path, the ID3v2 tag with its own opening and then, for a file
// without one, the trailer with ReadId3v1Tag, which asks whether the file is
// there before opening it.
class ReferenceTableJob : public ui::WorkerThread {
 public:
  ReferenceTableJob(std::vector<std::string> paths, std::string file_name, ui::ProgressBar& bar)
      : paths_(std::move(paths)), file_name_(std::move(file_name)), bar_(bar) {}
  ~ReferenceTableJob() override { WaitFor(); }

 protected:
  void Execute() override {
    const int n = static_cast<int>(paths_.size());
    ui::ProgressHandOver progress(bar_, n, n + 1);
    std::string text;
    text.reserve(static_cast<size_t>(n) * 128 + 256);
    AppendTextLine(text, AsciiTableStamp(RegionalDateTime(LocalNow())));
    AppendTextLine(text, "");
    AppendTextLine(text, AsciiTableHeading());
    AppendTextLine(text, "");
    TableTags tag;
    TID3v2 reader;
    for (const std::string& path : paths_) {
      progress.Step();
      try {
        reader.ReadId3v2Tag(path);
        tag = reader.Present ? TableTagsOf(reader) : TableTagsOf(ReadId3v1Tag(path));
      } catch (const IoError& error) {
        progress.Flush();
        std::printf("    reference job: cannot read %s: %s\n", path.c_str(), error.what());
        return;
      }
      AppendTextLine(text, AsciiTableRow(tag));
    }
    WriteTextFileOrReport(file_name_, TextToUtf8(text));
  }

 private:
  const std::vector<std::string> paths_;
  const std::string file_name_;
  ui::ProgressBar& bar_;
};

// The file's bytes after its first line (the stamp, which holds the time),
// or nothing when it cannot be read.
std::optional<std::string> BytesAfterStamp(const std::string& path) {
  try {
    auto file = Files().Open(path, OpenMode::kRead);
    std::string bytes(static_cast<size_t>(file->Size()), '\0');
    bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
    const size_t end = bytes.find("\r\n");
    if (end == std::string::npos) return std::nullopt;
    return bytes.substr(end + 2);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

// The cost of one hand-over alone: a worker that hands over n empty
// actions while the user-interface thread waits for it.
double HandOverMicroseconds(int n) {
  class Handing : public ui::WorkerThread {
   public:
    explicit Handing(int n) : n_(n) {}
    ~Handing() override { WaitFor(); }

   protected:
    void Execute() override {
      for (int i = 0; i < n_; ++i) Synchronize([] {});
    }

   private:
    int n_;
  };
  Handing worker(n);
  const double start = Now();
  worker.Start();
  worker.WaitFor();
  return (Now() - start) * 1e6 / n;
}

void PrintJob(const char* name, const JobTimes& t, int rows) {
  std::printf("  %-14s %8.3f s %9.0f files/s | bar set %4d times, full: %s | %lld bytes\n", name,
              t.seconds, rows / t.seconds, t.positions, t.bar_full ? "yes" : "NO",
              static_cast<long long>(t.bytes));
  std::printf("  %-14s the command on the UI thread (copying the paths): %.1f ms\n", "",
              t.click_seconds * 1e3);
  std::printf("  %-14s probes handled %d, waited longest %.1f ms, mean %.2f ms, over %.0f ms: %d\n",
              "", t.probes, t.longest_ms, t.mean_ms, kLateMs, t.late);
}

}  // namespace

void PrintReportBench(const std::vector<std::string>& list, int rows, int repeat) {
  ReportHost& host = TheReportHost();
  TrackList tracks;
  for (int i = 0; i < rows; ++i) tracks.AppendTrack(list[static_cast<size_t>(i) % list.size()]);
  BenchDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string m3u_file = std::string(temp) + "tarvolin-bench.m3u";
  const std::string table_file = std::string(temp) + "tarvolin-bench.txt";

  M3uCommand m3u(tracks, host.bar);
  AsciiCommand ascii(tracks, host.bar);
  dialogs.save_as = m3u_file;
  JobTimes best_m3u;
  for (int i = 0; i < repeat; ++i) {
    JobTimes t = RunJob(
        host, m3u_file, [&] { m3u.OnM3uPlaylistClick(); }, [&] { return m3u.Running(); },
        [&] { m3u.WaitForWorker(); });
    if (i == 0 || t.seconds < best_m3u.seconds) best_m3u = t;
  }
  // The table job and its reference, the job as it was before its lean
  // read, taken in turns (reference first) so that both meet the same
  // conditions; the best run of each counts. Each run reads every listed
  // file's tag.
  const std::string reference_file = std::string(temp) + "tarvolin-bench-reference.txt";
  dialogs.save_as = table_file;
  ui::WorkerSlot reference_slot;
  constexpr int kTableTurns = 2;
  JobTimes table, reference;
  for (int i = 0; i < kTableTurns; ++i) {
    JobTimes r = RunJob(
        host, reference_file,
        [&] {
          host.bar.SetPosition(1);
          reference_slot.Start(
              std::make_unique<ReferenceTableJob>(ListedPaths(tracks), reference_file, host.bar));
        },
        [&] { return reference_slot.Running(); }, [&] { reference_slot.WaitFor(); });
    if (i == 0 || r.seconds < reference.seconds) reference = r;
    JobTimes t = RunJob(
        host, table_file, [&] { ascii.OnAsciiTableClick(); }, [&] { return ascii.Running(); },
        [&] { ascii.WaitForWorker(); });
    if (i == 0 || t.seconds < table.seconds) table = t;
  }
  const std::optional<std::string> table_bytes = BytesAfterStamp(table_file);
  const bool same_lines = table_bytes && table_bytes == BytesAfterStamp(reference_file);
  const double hand_over_us = HandOverMicroseconds(2000);
  const int reading_rows = std::min(rows, 10000);
  // Alone, in turns as well.
  double reading_s = 0, reference_reading_s = 0;
  TID3v2 reader;
  for (int i = 0; i < kTableTurns; ++i) {
    const double r = ReadingAlone(list, reading_rows, [&](const std::string& path) {
      reader.ReadId3v2Tag(path);
      return reader.Present ? TableTagsOf(reader) : TableTagsOf(ReadId3v1Tag(path));
    });
    const double t = ReadingAlone(list, reading_rows, [&](const std::string& path) {
      return ReadTableTags(reader, Files(), path);
    });
    if (i == 0 || r < reference_reading_s) reference_reading_s = r;
    if (i == 0 || t < reading_s) reading_s = t;
  }
  DeleteFileA(m3u_file.c_str());
  DeleteFileA(table_file.c_str());
  DeleteFileA(reference_file.c_str());

  std::printf("\nReport jobs: %d listed files (%zu corpus files, repeated), a shown window\n", rows,
              list.size());
  std::printf("with the progress bar %d px wide; the UI thread in its message loop, probed\n",
              host.bar.Width());
  std::printf("every millisecond from another thread\n\n");
  PrintJob("M3U playlist", best_m3u, rows);
  std::printf("  %-14s (best of %d runs)\n", "", repeat);
  PrintJob("ASCII table", table, rows);
  PrintJob("  reference", reference, rows);
  std::printf("  %-14s (best of %d runs each, in turns: every file's tag is read; the reference\n",
              "", kTableTurns);
  std::printf("  %-14s reads by path: the ID3v2 tag, then ReadId3v1Tag)\n", "");
  std::printf("  %-14s the job reads ahead on %d worker threads (0: on its own thread)\n", "",
              ReadAheadWorkers());
  std::printf("  ASCII table / reference: %.2f (aim: at least 1.5); the same lines: %s\n",
              reference.seconds / table.seconds, same_lines ? "yes" : "NO");
  std::printf(
      "  the read alone, no worker, first %d rows: %.0f us per file (by path: %.0f "
      "us);\n  the job: %.0f us per file\n",
      reading_rows, reading_s * 1e6, reference_reading_s * 1e6, table.seconds * 1e6 / rows);
  std::printf(
      "  one hand-over to the UI thread: %.1f us; one per file would add %.1f s to each job\n",
      hand_over_us, hand_over_us * rows / 1e6);

  std::printf("@reports workers %d\n", ReadAheadWorkers());
  std::printf("@reports rows %d\n@reports m3u_s %.4f\n@reports m3u_longest_wait_ms %.2f\n", rows,
              best_m3u.seconds, best_m3u.longest_ms);
  std::printf("@reports ascii_s %.4f\n@reports ascii_longest_wait_ms %.2f\n", table.seconds,
              table.longest_ms);
  std::printf("@reports ascii_files_per_s %.1f\n@reports ascii_reference_files_per_s %.1f\n",
              rows / table.seconds, rows / reference.seconds);
  std::printf("@reports ascii_ratio %.3f\n@reports ascii_same_lines %d\n",
              reference.seconds / table.seconds, same_lines ? 1 : 0);
  std::printf("@reports reference_reading_alone_us %.2f\n", reference_reading_s * 1e6);
  std::printf("@reports hand_over_us %.2f\n@reports reading_alone_us %.2f\n", hand_over_us,
              reading_s * 1e6);
}

}  // namespace tarvolin::bench
