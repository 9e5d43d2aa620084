#include "tracklist/list_upkeep.h"

#include "platform/text_compare.h"

namespace tarvolin {
namespace {

// The row's four cells, each followed by CR LF, into out.
void RowText(const TrackList& tracks, int row, std::string& out) {
  out.clear();
  for (int c = 0; c < kTrackListColumns; ++c) {
    out += tracks.Cell(c, row);
    out += "\r\n";
  }
}

}  // namespace

int FindRowWithText(const TrackList& tracks, const std::string& text, bool match_case) {
  std::string needle;
  if (match_case)
    needle = text;
  else
    UpperCaseInto(text, needle);
  if (needle.empty()) return 0;  // an empty text occurs in no row
  // The buffers are kept from row to row: a search may pass many rows.
  std::string row_text, upper;
  for (int r = tracks.Row() + 1; r <= tracks.RowCount() - 2; ++r) {
    RowText(tracks, r, row_text);
    if (!match_case) UpperCaseInto(row_text, upper);
    if ((match_case ? row_text : upper).find(needle) != std::string::npos) return r;
  }
  return 0;
}

}  // namespace tarvolin
