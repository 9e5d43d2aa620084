#include "playlists/ui/excel_table.h"

#include <windows.h>

#include "platform/output_file.h"
#include "platform/ui/application.h"

namespace tarvolin {
namespace {

std::u16string AnsiToUtf16(const std::string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::u16string(text.begin(), text.end());
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), needed);
  return std::u16string(wide.begin(), wide.end());
}

// The number cell as a number when it holds a whole number the way the list
// writes them (digits only, no leading zero); else its text.
XlsCell NumberCell(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 9 && text[0] != '0' &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  if (digits) return {{}, static_cast<double>(std::stol(text))};
  return {AnsiToUtf16(text), std::nullopt};
}

}  // namespace

XlsTable TrackListTable(const TrackList& tracks) {
  XlsTable table;
  for (int c = 0; c < kTrackListColumns; ++c)
    table.header.push_back(AnsiToUtf16(tracks.Cell(c, 0)));
  const int count = tracks.FileCount();
  table.rows.reserve(static_cast<size_t>(std::max(0, count)));
  for (int row = 1; row <= count; ++row) {
    std::vector<XlsCell> cells;
    cells.reserve(kTrackListColumns);
    cells.push_back(NumberCell(tracks.Cell(kNumColumn, row)));
    for (int c = kFilenameColumn; c < kTrackListColumns; ++c)
      cells.push_back({AnsiToUtf16(tracks.Cell(c, row)), std::nullopt});
    table.rows.push_back(std::move(cells));
  }
  return table;
}

ExcelTableCommand::ExcelTableCommand(TrackList& tracks)
    : SaveDialog1{{"", "MS Excel book|*.xls", "xls", "", {}}}, tracks_(tracks) {
  ui::FileDialogOptions& options = SaveDialog1.args.options;
  options.overwrite_prompt = true;
  options.hide_read_only = true;
  options.path_must_exist = true;
  options.resizable = true;
}

void ExcelTableCommand::ExcelTableClick() {
  if (tracks_.FileCount() <= 0) return;
  const std::optional<std::string> chosen = SaveDialog1.Save();
  if (!chosen || chosen->empty()) return;
  try {
    ui::WaitCursor wait;  // gone again before an error is shown
    const std::string book = XlsWorkbook(TrackListTable(tracks_), u"Track list");
    OutputFile file(*chosen);
    file.Write(book);
    file.Close();
  } catch (const IoError& error) {
    ui::ShowStandardError(error.what());
  }
}

}  // namespace tarvolin
