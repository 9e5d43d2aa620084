// "Make m3u playlist" (Ctrl+M): the listed files' paths, in list order, into
// an M3U playlist that the user names. A M3uPlaylistJob worker steps the progress
// bar once per file, then asks for the file name through the user-interface
// thread and writes the playlist; the bar is empty again at the end.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/worker.h"
#include "playlists/m3u_text.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// The arguments of the playlist's save dialog: M3U (the legacy code page) or M3U8 (UTF-8), each
// with full paths (the first entries, the first one chosen at the start) or with paths relative
// to the playlist's folder; its file name starts empty.
ui::FileDialogArgs M3uDialogArgs();
// The filter entries of the M3U8 form and of the relative paths (M3U, M3U8).
inline constexpr int kM3u8FilterIndex = 2;
inline constexpr int kRelativeM3uFilterIndex = 3;
inline constexpr int kRelativeM3u8FilterIndex = 4;

// The question when a path cannot be written in an M3U playlist: unwritable
// the first such and why, m3u8_path where the M3U8 form would go.
ui::MessageBoxArgs UnwritableM3uMessage(const UnwritableM3uPath& unwritable,
                                        const std::string& m3u8_path);

// The paths of rows 1 to N, as the cells hold them.
std::vector<std::string> ListedPaths(const TrackList& tracks);

// For a job on a worker thread: writes its text file, and shows a failure
// with the standard error message box through the user-interface thread.
void WriteTextFileOrReport(const std::string& path, const std::string& text);

// The M3U job: "#EXTM3U", then one line per path: the full path, or with
// a relative entry of the dialog the path relative to the playlist's folder
// where RelativeM3uLine gives one. A cancelled dialog or an empty name
// writes nothing. An M3U8 entry of the dialog, or a ".m3u8" name, writes
// UTF-8; otherwise the lines are written in the legacy code
// page, and when a path cannot be written there, or the lines would read
// back as other names (bytes that are valid UTF-8 throughout), nothing is:
// the user is asked whether to write the M3U8 form beside it instead. A file that cannot be created
// or written is reported with the standard error message box once the writing has stopped; nothing
// half-written stays behind.
class M3uPlaylistJob : public ui::WorkerThread {
 public:
  M3uPlaylistJob(std::vector<std::string> paths, ui::ProgressBar& progress,
                 ui::RememberingFileDialog& dialog);
  ~M3uPlaylistJob() override { WaitFor(); }

 protected:
  void Execute() override;

 private:
  void StepAndWrite();

  const std::vector<std::string> paths_;
  ui::ProgressBar& progress_;
  ui::RememberingFileDialog& dialog_;
};

// The command with the main window's slot for its workers. Starting it
// while a job runs starts a second one beside the first.
class M3uCommand {
 public:
  // progress: the main window's progress bar.
  M3uCommand(TrackList& tracks, ui::ProgressBar& progress);

  // Ctrl+M, the menus: sets the bar to 1, copies the paths and starts a job;
  // returns at once.
  void OnM3uPlaylistClick();
  // At closing: waits for every job still running (hand-overs and painting
  // go on meanwhile), then releases the workers.
  void WaitForWorker() { slot_.WaitFor(); }
  bool Running() const { return slot_.Running(); }
  // The newest worker, or null.
  const ui::WorkerThread* Worker() const { return slot_.Newest(); }

  // Keeps the last chosen file name and offers it again.
  ui::RememberingFileDialog save_dialog_{M3uDialogArgs()};

 private:
  TrackList& tracks_;
  ui::ProgressBar& progress_;
  ui::WorkerSlot slot_;
};

}  // namespace tarvolin
