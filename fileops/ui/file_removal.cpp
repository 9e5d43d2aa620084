#include "fileops/ui/file_removal.h"

#include "fileops/file_removal.h"
#include "platform/file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace tarvolin {

void OnPhysicallyRemoveFilesClick(TrackList& tracks) {
  if (tracks.FileCount() == 0) return;
  const ui::MessageResult answer = ui::Dialogs().ShowMessage(
      {"Using this command will remove\rall selected files PERMANENTLY from disk.\r"
       "Are you sure want to do this?",
       "Warning", ui::MessageIcon::Warning, ui::MessageButtons::OkCancel});
  if (answer != ui::MessageResult::Ok) return;

  DeletionReport report;
  {
    ui::WaitCursor wait;
    report = DeleteSelectedFiles(tracks);
  }
  tracks.ShowFileCount();
  if (!report.failures.empty())
    ui::Dialogs().ShowMessage(
        {DeletionFailureText(report), "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
}

void OnDeleteBrowserFilesClick(const std::string& folder,
                               const std::vector<std::string>& selected) {
  const ui::MessageResult answer = ui::Dialogs().ShowMessage(
      {"Delete " + std::to_string(selected.size()) + " file(s) ?", "Confirm operation",
       ui::MessageIcon::Question, ui::MessageButtons::OkCancel});
  if (answer != ui::MessageResult::Ok) return;
  // Without a folder the names would be taken from the current drive's root.
  if (folder.empty()) return;
  std::vector<std::string> paths;
  paths.reserve(selected.size());
  for (const std::string& name : selected) paths.push_back(JoinPath(folder, name));
  const DeletionReport report = DeleteFiles(paths);
  if (!report.failures.empty())
    ui::Dialogs().ShowMessage(
        {DeletionFailureText(report), "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
}

}  // namespace tarvolin
