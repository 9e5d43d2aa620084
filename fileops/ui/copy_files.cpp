/*
 * Copies the selected files on a worker thread. CopyCommand asks the user, then hands the paths
 * and the folder to a CopyFilesJob in slot_; the job copies file by file and passes its window
 * work through Synchronize. Pause and stop are two flags under mutex_, which the job looks at
 * between files, so a copy under way is finished first.
 */
#include "fileops/ui/copy_files.h"

#include <memory>
#include <optional>
#include <utility>

#include "fileops/file_copy.h"
#include "platform/file_system.h"
#include "platform/ui/dialogs.h"

namespace tarvolin {

CopyFilesJob::CopyFilesJob(std::vector<std::string> paths, std::string folder,
                           ui::ProgressBar& progress, HWND window)
    : paths_(std::move(paths)), folder_(std::move(folder)), progress_(progress), window_(window) {}

void CopyFilesJob::RequestPause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void CopyFilesJob::Resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  changed_.notify_all();
}

void CopyFilesJob::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

// Waits out a pause, then tells whether to quit. A stop ends the wait too, so a paused job can be
// stopped without Resume.
bool CopyFilesJob::Stopped() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !paused_ || stopped_; });
  return stopped_;
}

void CopyFilesJob::Execute() {
  const int n = static_cast<int>(paths_.size());
  Synchronize([&] {
    progress_.SetRange(0, n);
    progress_.SetPosition(0);
  });
  std::vector<CopyFailure> failures;
  int copied = 0;
  for (const std::string& path : paths_) {
    if (Stopped()) return;
    Synchronize([&] {
      // The bar counts files begun, not files copied, so a failed one moves it too.
      progress_.StepIt();
      if (IsWindowVisible(window_)) SetForegroundWindow(window_);
    });
    if (std::optional<CopyFailure> failure = CopyIntoFolder(path, folder_))
      failures.push_back(std::move(*failure));
    else
      ++copied;
  }
  // Asked again because a stop may have come during the last file, and a stopped run shows no
  // report.
  if (Stopped() || failures.empty()) return;
  Synchronize([&] {
    ui::Dialogs().ShowMessage({CopyFailureText(copied, n, failures), "Error",
                               ui::MessageIcon::Error, ui::MessageButtons::Ok});
  });
}

CopyCommand::CopyCommand(TrackList& tracks, CopyCommandContext& context)
    : tracks_(tracks), context_(context) {}

void CopyCommand::OnCopyFilesClick() {
  const std::string folder = context_.CopyFolder();
  // Without a folder on disk a copy could only fail (or, for an empty path,
  // land beside the program): say so before asking anything.
  if (folder.empty() || !Files().FolderExists(folder)) {
    ui::Dialogs().ShowMessage({"Choose a folder on the Browser page to copy the files to.", "Error",
                               ui::MessageIcon::Error, ui::MessageButtons::Ok});
    return;
  }
  // The files of the selection: the spare row below the last file and a
  // blanked row are no files to copy or count.
  std::vector<std::string> paths = tracks_.SelectedPaths();
  const ui::MessageResult answer = ui::Dialogs().ShowMessage(
      {"Copy " + std::to_string(paths.size()) + " file(s) to " + folder + " ?", "Confirm operation",
       ui::MessageIcon::Question, ui::MessageButtons::OkCancel});
  if (answer != ui::MessageResult::Ok) return;
  slot_.Start(std::make_unique<CopyFilesJob>(std::move(paths), folder, context_.Progress(),
                                             context_.MainWindow()));
}

// Relies on slot_ holding nothing but CopyFilesJob: the cast is unchecked.
CopyFilesJob* CopyCommand::Newest() const { return static_cast<CopyFilesJob*>(slot_.Newest()); }

bool CopyCommand::Running() const {
  const CopyFilesJob* newest = Newest();
  return newest && newest->Running();
}

void CopyCommand::CancelQuestion() {
  if (!Running()) return;
  CopyFilesJob* job = Newest();
  // The job waits at its next check while the question is open. Either answer must end the pause,
  // or its thread would stay in Stopped for good.
  job->RequestPause();
  const ui::MessageResult answer = ui::Dialogs().ShowMessage(
      {"Cancel operation?", "Confirm", ui::MessageIcon::Question, ui::MessageButtons::OkCancel});
  if (answer == ui::MessageResult::Ok) {
    context_.Progress().SetPosition(context_.Progress().Min());
    job->Stop();
  } else {
    job->Resume();
  }
}

void CopyCommand::StopAndWait() {
  // Each job is told to stop before the wait begins, since a paused one would never end by itself.
  slot_.ForEach([](ui::WorkerThread& worker) { static_cast<CopyFilesJob&>(worker).Stop(); });
  slot_.WaitFor();
}

}  // namespace tarvolin
