// "Make ASCII table" (Ctrl+T): a plain-text table of the listed files' ID3v1
// tags under a line saying when and by which program it was made. The file
// is named first; a AsciiTableJob worker then reads each file's tag anew, steps
// the progress bar once per file and writes the table when all are read.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/worker.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// The arguments of the table's save dialog as designed; its file name starts
// empty.
ui::FileDialogArgs AsciiDialogArgs();

// The time source of the table's first line: local time, unless a test
// puts a fixed one in its place.
using Clock = std::function<SYSTEMTIME()>;
SYSTEMTIME LocalNow();

// The date and time as the regional settings of locale write them: the
// short date, a blank and the long time; at exactly 0:00:00 the date alone.
std::string RegionalDateTime(const SYSTEMTIME& time, LCID locale = LOCALE_USER_DEFAULT);

// The table job. A tag that cannot be read (a listed file that exists but
// cannot be opened or read) ends the job there with nothing written; one
// message (caption "Error"), handed to the user-interface thread, names the
// file and the system's text. A table file that cannot be created or
// written is reported with the standard error message box once the writing
// has stopped; nothing half-written stays behind.
class AsciiTableJob : public ui::WorkerThread {
 public:
  AsciiTableJob(std::vector<std::string> paths, std::string file_name, ui::ProgressBar& progress,
                Clock clock);
  ~AsciiTableJob() override { WaitFor(); }

 protected:
  void Execute() override;

 private:
  const std::vector<std::string> paths_;
  const std::string file_name_;
  ui::ProgressBar& progress_;
  const Clock clock_;
};

// The command with the main window's slot for its workers. Starting it
// while a table is being built starts a second job beside the first.
class AsciiCommand {
 public:
  // progress: the main window's progress bar.
  AsciiCommand(TrackList& tracks, ui::ProgressBar& progress);

  // Ctrl+T, the menus: with files in the list, sets the bar to 1 and asks
  // for the file; a confirmed name starts a job with the copied paths.
  // Returns once the job is started.
  void OnAsciiTableClick();
  // At closing: waits for every job still running (hand-overs and painting
  // go on meanwhile), then releases the workers.
  void WaitForWorker() { slot_.WaitFor(); }
  bool Running() const { return slot_.Running(); }
  // The newest worker, or null.
  const ui::WorkerThread* Worker() const { return slot_.Newest(); }

  // Keeps the last chosen file name and offers it again.
  ui::RememberingFileDialog save_dialog_{AsciiDialogArgs()};
  // Read by each job as it starts, on its own thread.
  Clock clock = LocalNow;

 private:
  TrackList& tracks_;
  ui::ProgressBar& progress_;
  ui::WorkerSlot slot_;
};

}  // namespace tarvolin
