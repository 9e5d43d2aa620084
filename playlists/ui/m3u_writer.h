// "Make m3u playlist" (Ctrl+M): the listed files' paths, in list order, into
// an M3U playlist that the user names. A MakeM3U worker steps the progress
// bar once per file, then asks for the file name through the user-interface
// thread and writes the playlist.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/worker.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// SaveDialog3 as designed; its file name starts empty.
ui::FileDialogArgs M3uDialogArgs();

// The paths of rows 1 to N, as the cells hold them.
std::vector<std::string> ListedPaths(const TrackList& tracks);

// For a job on a worker thread: writes its text file, and shows a failure
// with the standard error message box through the user-interface thread.
void WriteTextFileOrReport(const std::string& path, const std::string& text);

// The M3U job: "#EXTM3U", then one line per path. A cancelled dialog or an
// empty name writes nothing. A file that cannot be created or written is
// reported with the standard error message box once the writing has
// stopped; nothing half-written stays behind.
class MakeM3U : public ui::WorkerThread {
 public:
  MakeM3U(std::vector<std::string> paths, ui::ProgressBar& progress,
          ui::RememberingFileDialog& dialog);
  ~MakeM3U() override { WaitFor(); }

 protected:
  void Execute() override;

 private:
  const std::vector<std::string> paths_;
  ui::ProgressBar& progress_;
  ui::RememberingFileDialog& dialog_;
};

// The command with the main window's slot for its workers. Starting it
// while a job runs starts a second one beside the first.
class M3uCommand {
 public:
  // progress: the main window's ProgressBar1.
  M3uCommand(TrackList& tracks, ui::ProgressBar& progress);

  // Ctrl+M, the menus: sets the bar to 1, copies the paths and starts a job;
  // returns at once.
  void Savem3uplaylist1Click();
  // At closing: waits for every job still running (hand-overs and painting
  // go on meanwhile), then releases the workers.
  void WaitForWorker() { slot_.WaitFor(); }
  bool Running() const { return slot_.Running(); }
  // The newest worker, or null.
  const ui::WorkerThread* Worker() const { return slot_.Newest(); }

  // Keeps the last chosen file name and offers it again.
  ui::RememberingFileDialog SaveDialog3{M3uDialogArgs()};

 private:
  TrackList& tracks_;
  ui::ProgressBar& progress_;
  ui::WorkerSlot slot_;
};

}  // namespace tarvolin
