// "Copy file(s) to..." (F5): the selected rows' files into the folder chosen
// on the Browser page, by an CopyFilesJob worker that Esc in the main window pauses
// and, after asking, stops.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/progress_bar.h"
#include "platform/ui/worker.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// The copy job: each path in turn to the folder joined with its file name,
// never over an existing file. A failed copy (an existing target, an
// unreadable source, a row without a path) does not stop the job; one
// message at the end (CopyFailureText) names each file not copied with its
// reason and says how many were copied. Before each file, and before
// that message, the job honours a pause (it waits) and a stop (it ends
// without the message). Copies made stay.
class CopyFilesJob : public ui::WorkerThread {
 public:
  // progress: the main window's progress bar; window: the main window,
  // brought to the front at every step.
  CopyFilesJob(std::vector<std::string> paths, std::string folder, ui::ProgressBar& progress,
               HWND window);
  ~CopyFilesJob() override { WaitFor(); }

  // Set by the user-interface thread, read by the job between files.
  void RequestPause();
  void Resume();
  void Stop();

 protected:
  void Execute() override;

 private:
  // Waits while a pause is requested; true when the job is to stop.
  bool Stopped();

  const std::vector<std::string> paths_;
  const std::string folder_;
  ui::ProgressBar& progress_;
  const HWND window_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_ = false;
  bool stopped_ = false;
};

// What the command needs of the main window.
class CopyCommandContext {
 public:
  // The main window's progress bar, which a job steps.
  virtual ui::ProgressBar& Progress() = 0;
  // The main window, brought to the front at every step; read when the
  // command runs.
  virtual HWND MainWindow() const = 0;
  // The folder the files go to (the Browser page's folder), read when the command
  // runs.
  virtual std::string CopyFolder() const = 0;

 protected:
  ~CopyCommandContext() = default;
};

// The command and the main window's slot for its workers.
class CopyCommand {
 public:
  CopyCommand(TrackList& tracks, CopyCommandContext& context);

  // F5, the File menu: asks, then starts a job for the selected rows.
  void OnCopyFilesClick();
  // Whether the newest job still runs (Esc then asks to cancel it).
  bool Running() const;
  // Esc in the main window: pauses the newest job and asks "Cancel
  // operation?"; OK stops it, Cancel lets it go on. Nothing without a
  // running job.
  void CancelQuestion();
  // At closing: every job stops after the file in hand, and is waited for.
  void StopAndWait();
  // Waits for every job to end by itself (hand-overs and painting go on).
  void WaitForWorker() { slot_.WaitFor(); }
  // The newest worker, or null.
  const ui::WorkerThread* Worker() const { return slot_.Newest(); }

 private:
  CopyFilesJob* Newest() const;

  TrackList& tracks_;
  CopyCommandContext& context_;
  ui::WorkerSlot slot_;
};

}  // namespace tarvolin
