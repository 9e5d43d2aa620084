// Excel 97-2003 workbooks: a table of texts and numbers written as BIFF8
// records in a compound file, the form that Excel and LibreOffice open as
// ".xls" without a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// One cell: a number when it holds one, else its text; an empty text leaves
// the cell empty.
struct XlsCell {
  std::u16string text;
  std::optional<double> number;
};

struct XlsTable {
  std::vector<std::u16string> header;  // the first row of every sheet
  std::vector<std::vector<XlsCell>> rows;
};

// The rows of one sheet in this format, and the longest text of a cell
// (longer ones are cut).
inline constexpr int kXlsSheetRows = 65536;
inline constexpr size_t kXlsMaxText = 32767;

// The workbook's file. The header and up to rows_per_sheet rows fill the
// sheet sheet_name; further rows continue, under the header again, on sheets
// named sheet_name and " 2", " 3", ... Each column is as wide as its longest
// text, within bounds.
std::string XlsWorkbook(const XlsTable& table, std::u16string_view sheet_name,
                        int rows_per_sheet = kXlsSheetRows - 1);

// A compound file holding one stream. Exposed for tests.
std::string CompoundFileWithStream(std::u16string_view stream_name, std::string stream);

// The workbook of the track list: the header row and rows 1 to N, the
// numbers as numbers and the other cells as the texts the list holds, read
// in the ANSI code page. A list beyond one sheet's rows goes on on further
// sheets.
XlsTable TrackListTable(const TrackList& tracks);

}  // namespace tarvolin
