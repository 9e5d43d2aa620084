// The "Excel table" command (Ctrl+E, Generate menu): the track list's four
// columns as an Excel 97-2003 workbook (".xls"), one row per file under the
// header row, which Excel and LibreOffice open as it is.
#pragma once

#include <string>

#include "platform/ui/dialogs.h"
#include "playlists/excel_table.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class ExcelTableCommand {
 public:
  explicit ExcelTableCommand(TrackList& tracks);

  // Writes the workbook into the file chosen in save_dialog_. Nothing
  // happens for an empty list, a cancelled dialog or an empty name. A file
  // that cannot be created or written is reported by the standard error
  // message box.
  void OnExcelTableClick();

  // "MS Excel book|*.xls", default extension "xls"; asks before replacing,
  // hides the read-only box, the folder must exist, resizable; offers the
  // last chosen name again.
  ui::RememberingFileDialog save_dialog_;

 private:
  TrackList& tracks_;
};

}  // namespace tarvolin
