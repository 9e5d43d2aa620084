#include "fileops/ui/file_removal.h"

#include <optional>
#include <unordered_set>

#include "platform/file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tags/id3v1.h"

namespace tarvolin {

void Physicalydeletefromdisk1Click(TrackList& tracks) {
  if (tracks.FileCount() == 0) return;
  const ui::MessageResult answer = ui::Dialogs().ShowMessage(
      {"Using this command will remove\rall selected files PERMANENTLY from disk.\r"
       "Are you sure want to do this?",
       "Warning", ui::MessageIcon::Warning, ui::MessageButtons::OkCancel});
  if (answer != ui::MessageResult::Ok) return;

  const TrackSelection selection = tracks.Selection();
  std::optional<std::string> failed;
  // A file listed twice is deleted at its first row; its later rows are
  // done, not a failure (paths compare as exact texts).
  std::unordered_set<std::string> deleted;
  {
    ui::WaitCursor wait;
    for (int row = selection.Top; row <= selection.Bottom && !failed; ++row) {
      const std::string path = tracks.Cell(kFilenameColumn, row);
      if (TrimTagText(path).empty()) continue;  // the spare row, or a row blanked before
      if (!deleted.count(path)) {
        if (!Files().Delete(path)) {
          failed = path;
          break;
        }
        deleted.insert(path);
      }
      for (int column = 0; column < kTrackListColumns; ++column) tracks.SetCell(column, row, "");
    }
  }
  if (failed) {
    ui::Dialogs().ShowMessage(
        {"Cannot delete file " + *failed, "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
    return;
  }
  tracks.RemoveRows(selection.Top, selection.Bottom);
  tracks.ShowFileCount();
}

void Deletefiles1Click(const std::string& folder, const std::vector<std::string>& selected) {
  const ui::MessageResult answer = ui::Dialogs().ShowMessage(
      {"Delete " + std::to_string(selected.size()) + " file(s) ?", "Confirm operation",
       ui::MessageIcon::Question, ui::MessageButtons::OkCancel});
  if (answer != ui::MessageResult::Ok) return;
  // Without a folder the names would be taken from the current drive's root.
  if (folder.empty()) return;
  for (const std::string& name : selected) Files().Delete(JoinPath(folder, name));
}

}  // namespace tarvolin
