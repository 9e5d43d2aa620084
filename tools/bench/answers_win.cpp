// How soon a job answers once its dialog is answered, through the system's
// own message boxes and save dialog in a shown window: "Copy file(s) to..."
// from the OK on its question to "Can not copy file(s)!" (one file exists at
// the destination), and the M3U job from the OK on its save dialog to the
// playlist on disk. Beside them the floor: a bare MessageBoxA from the OK to
// its return, which holds no code of ours. A watcher thread answers each
// dialog the moment it is visible, as a user's click does, and notes when.
//
// Under Wine in a display without a window manager every closing dialog
// costs about 2 s (Wine waits for a withdrawal that only a window manager
// reports: wait_for_withdrawn_state); the floor shows it. Run with a window
// manager to see the program's own time (tools/bench/answers.sh runs both).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fileops/ui/copy_files.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/win32_dialogs.h"
#include "playlists/ui/m3u_writer.h"
#include "tools/bench/bench.h"
#include "tools/bench/copy_window.h"
#include "tracklist/track_list.h"

namespace tarvolin::bench {
namespace {

// The id of the file name box in the save dialog (cmb13 of dlgs.h).
constexpr int kFileNameBox = 0x47C;

struct DialogSearch {
  const std::string* caption;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM data) {
  auto* s = reinterpret_cast<DialogSearch*>(data);
  char name[64] = {}, text[256] = {};
  GetClassNameA(hwnd, name, sizeof name);
  GetWindowTextA(hwnd, text, sizeof text);
  if (std::string(name) != "#32770" || !IsWindowVisible(hwnd) || *s->caption != text) return TRUE;
  s->found = hwnd;
  return FALSE;
}

// A visible dialog of the thread with the caption, or null.
HWND FindDialog(DWORD thread, const std::string& caption) {
  DialogSearch search{&caption, nullptr};
  EnumThreadWindows(thread, MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Answers dialogs of the user-interface thread from a thread of its own.
class Watcher {
 public:
  explicit Watcher(DWORD ui_thread) : ui_thread_(ui_thread) {}

  // Waits (at most 20 s) for the dialog, lets fill() fill it in, then
  // presses OK; gives the time of the press, or a negative one.
  double Answer(const std::string& caption, const std::function<void(HWND)>& fill = {}) {
    const double deadline = Now() + 20;
    HWND dialog = nullptr;
    while (!(dialog = FindDialog(ui_thread_, caption)) && Now() < deadline) Sleep(1);
    if (!dialog) return -1;
    if (fill) fill(dialog);
    const double pressed = Now();
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return pressed;
  }
  // Waits (at most 20 s) until seen() holds; gives the time, or a negative
  // one.
  static double When(const std::function<bool()>& seen) {
    const double deadline = Now() + 20;
    while (!seen())
      if (Now() > deadline)
        return -1;
      else
        Sleep(1);
    return Now();
  }

 private:
  DWORD ui_thread_;
};

// Notes when the first copy begins.
class FirstCopy : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  FileOpResult Copy(const std::string& from, const std::string& to) override {
    double none = 0;
    at.compare_exchange_strong(none, Now());
    return inner_.Copy(from, to);
  }
  std::atomic<double> at{0};
};

std::string TempFolder(const std::string& name) {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  std::string folder = std::string(base) + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD put = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(file);
}

bool FileWithBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
         (data.nFileSizeLow || data.nFileSizeHigh);
}

struct AnswerTimes {
  double message_box = -1;   // bare MessageBoxA: OK to its return
  double copy_first = -1;    // copy: OK on the question to the first copy
  double copy_message = -1;  // copy: OK on the question to the failure message
  double m3u_written = -1;   // M3U: OK on the save dialog to the file on disk
};

double Best(double a, double b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

}  // namespace

void PrintAnswerBench(int repeat) {
  ui::Form host;
  host.Create({"Dialog answers bench", 400, 120});
  if (!host.Handle()) {
    std::printf("\nDialog answers: left out, no window could be shown (no display)\n");
    return;
  }
  ui::ProgressBar progress;
  progress.Create({.parent = host.Handle(), .bounds = {8, 8, 300, 16}});
  progress.SetStep(1);
  host.Show();
  ui::SystemDialogs().SetOwner(host.Handle());
  const DWORD ui_thread = GetCurrentThreadId();
  Watcher watcher(ui_thread);

  const std::string from = TempFolder("tarvolin-bench-answers-from");
  const std::string into = TempFolder("tarvolin-bench-answers-into");
  const std::vector<std::string> names{"a.mp3", "b.mp3", "c.mp3"};
  for (const std::string& name : names) WriteFile(JoinPath(from, name), std::string(4096, 'x'));
  const std::string playlist = JoinPath(from, "answers.m3u");

  TrackList tracks;
  for (const std::string& name : names) tracks.AppendTrack(JoinPath(from, name));
  tracks.SetCurrentRow(1);
  tracks.SetSelection(1, static_cast<int>(names.size()));
  CopyWindow copy_window(progress, host.Handle(), into);
  CopyCommand copy(tracks, copy_window);
  M3uCommand m3u(tracks, progress);

  AnswerTimes best;
  const int runs = std::max(1, std::min(repeat, 3));
  for (int run = 0; run < runs; ++run) {
    AnswerTimes t;
    // The floor.
    {
      double pressed = -1;
      std::thread answer([&] { pressed = watcher.Answer("Floor"); });
      MessageBoxA(host.Handle(), "A bare message box", "Floor", MB_OK);
      const double returned = Now();
      answer.join();
      if (pressed >= 0) t.message_box = returned - pressed;
    }
    // The copy: b.mp3 is there already, so the job ends with its message.
    for (const std::string& name : names) DeleteFileA(JoinPath(into, name).c_str());
    WriteFile(JoinPath(into, "b.mp3"), "there");
    {
      FirstCopy first(Files());
      ScopedFileSystem scope(first);
      double pressed = -1, shown = -1;
      std::thread answer([&] {
        pressed = watcher.Answer("Confirm operation");
        shown = Watcher::When([&] { return FindDialog(ui_thread, "Error") != nullptr; });
        watcher.Answer("Error");
      });
      copy.OnCopyFilesClick();
      copy.WaitForWorker();
      answer.join();
      if (pressed >= 0 && first.at > 0) t.copy_first = first.at - pressed;
      if (pressed >= 0 && shown >= 0) t.copy_message = shown - pressed;
    }
    // The M3U job, into a name typed in the dialog.
    DeleteFileA(playlist.c_str());
    {
      double pressed = -1, written = -1;
      std::thread answer([&] {
        pressed = watcher.Answer("Save As", [&](HWND dialog) {
          SetDlgItemTextA(dialog, kFileNameBox, playlist.c_str());
        });
        written = Watcher::When([&] { return FileWithBytes(playlist); });
      });
      m3u.OnM3uPlaylistClick();
      // The dialog is shown and closed in a hand-over the wait runs.
      m3u.WaitForWorker();
      answer.join();
      if (pressed >= 0 && written >= 0) t.m3u_written = written - pressed;
    }
    best.message_box = Best(best.message_box, t.message_box);
    best.copy_first = Best(best.copy_first, t.copy_first);
    best.copy_message = Best(best.copy_message, t.copy_message);
    best.m3u_written = Best(best.m3u_written, t.m3u_written);
  }
  for (const std::string& name : names) {
    DeleteFileA(JoinPath(from, name).c_str());
    DeleteFileA(JoinPath(into, name).c_str());
  }
  DeleteFileA(playlist.c_str());
  RemoveDirectoryA(from.c_str());
  RemoveDirectoryA(into.c_str());

  auto seconds = [](double s) {
    char text[32] = "n/a";
    if (s >= 0) std::snprintf(text, sizeof text, "%.3f", s);
    return std::string(text);
  };
  std::printf("\nDialog answers: from the OK on a system dialog to what follows, best of %d runs\n",
              runs);
  std::printf("  %-58s %s s\n", "bare MessageBoxA: the OK to its return (the floor)",
              seconds(best.message_box).c_str());
  std::printf("  %-58s %s s\n", "copy, 3 files: the OK on the question to the first copy",
              seconds(best.copy_first).c_str());
  std::printf("  %-58s %s s\n", "copy: the OK on the question to \"Can not copy file(s)!\"",
              seconds(best.copy_message).c_str());
  std::printf("  %-58s %s s\n", "M3U: the OK on the save dialog to the playlist on disk",
              seconds(best.m3u_written).c_str());
  std::printf(
      "  without a window manager Wine holds every closing dialog about 2 s (the floor);\n"
      "  what lies above the floor is the program's\n");
  std::printf(
      "@answers message_box_s %.3f\n@answers copy_message_s %.3f\n@answers m3u_written_s %.3f\n",
      best.message_box, best.copy_message, best.m3u_written);
}

}  // namespace tarvolin::bench
