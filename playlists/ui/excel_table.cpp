/*
 * Asks for a file name and writes the track list to it as a workbook, all within the click.
 */
#include "playlists/ui/excel_table.h"

#include "platform/output_file.h"
#include "platform/ui/application.h"

namespace tarvolin {

ExcelTableCommand::ExcelTableCommand(TrackList& tracks)
    : save_dialog_{{"", "MS Excel book|*.xls", "xls", "", {}}}, tracks_(tracks) {
  ui::FileDialogOptions& options = save_dialog_.args.options;
  options.overwrite_prompt = true;
  options.hide_read_only = true;
  options.path_must_exist = true;
  options.resizable = true;
}

void ExcelTableCommand::OnExcelTableClick() {
  if (tracks_.FileCount() <= 0) return;
  const std::optional<std::string> chosen = save_dialog_.Save();
  if (!chosen || chosen->empty()) return;
  try {
    ui::WaitCursor wait;  // gone again before an error is shown
    // The book is complete in memory before the file is opened, so a failure while building it
    // leaves the chosen file alone. Close stays inside the try so that its IoError is reported
    // too.
    const std::string book = XlsWorkbook(TrackListTable(tracks_), u"Track list");
    OutputFile file(*chosen);
    file.Write(book);
    file.Close();
  } catch (const IoError& error) {
    ui::ShowStandardError(error.what());
  }
}

}  // namespace tarvolin
