/*
 * Finds entries in the playlist file Winamp writes and turns them into display text or a track
 * list row. Both lookups check that the file exists, have Winamp rewrite it, then read and scan
 * it, since text read before the rewrite could be out of date. The line found is turned into its
 * long name before the track list is searched. The small functions at the end work from their
 * arguments alone.
 */
#include "winamp/player_panel.h"

#include <cstdio>

#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tracklist/row_tags.h"
#include "tracklist/track_list.h"
#include "winamp/playlist_exchange.h"
#include "winamp/winamp_control.h"

namespace tarvolin {

std::optional<std::string> ScanPlaylistEntries(std::string_view text,
                                               const std::function<int()>& wanted) {
  std::optional<std::string> last;
  size_t at = 0;
  // With the lines "#EXTM3U", "a.mp3" and "b.mp3" and wanted() at 2, the scan stops after "b.mp3".
  // A wanted() of 0 takes no line; one beyond the end leaves the last line taken, "#" or not.
  for (int count = 0; count < wanted();) {
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32) ++at;
    if (at >= text.size()) break;
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    last = std::string(text.substr(at, end - at));
    at = end;
    // The skip above stopped on a character over 32, so the line is never empty here.
    if ((*last)[0] != '#') ++count;
  }
  return last;
}

bool EndsAsMp3(const std::string& line) { return !line.empty() && line.back() == '3'; }

int FileRowOfPath(const TrackList& tracks, const std::string& path) {
  // The first row that holds the path, header and spare row included, so
  // that a match there hides any later one, as a search from the top does.
  for (int row = 0; row < tracks.RowCount(); ++row) {
    if (tracks.Cell(1, row) != path) continue;
    return row >= 1 && row <= tracks.FileCount() ? row : 0;
  }
  return 0;
}

std::string EntryText(int n, int row, const std::string& artist, const std::string& title) {
  std::string text = std::to_string(n);
  if (row > 0) text += " (" + std::to_string(row) + ")";
  return text + ". " + artist + " - " + title;
}

std::string WinampEntryText(WinampControl& winamp, const std::string& winamp_path,
                            const TrackList& tracks, int n) {
  FileSystem& files = Files();
  const std::string playlist = WinampPlaylistFile(winamp_path);
  if (!files.FileExists(playlist)) return kWinampNotFoundText;
  winamp.WinampWritePlaylist();
  std::optional<std::string> last =
      ScanPlaylistEntries(ReadPlaylistText(playlist), [n] { return n; });
  // A playlist that cannot be read comes back as empty text and ends here too, as does an n below
  // 1.
  if (!last || !EndsAsMp3(*last)) return kPlaylistEmptyText;
  const std::string path = WithLongNames(*last);
  if (!files.FileExists(path)) return "";

  // One opening serves both tags, as for a new row of the list: the ID3v2
  // tag, then, for a file without one, the trailer.
  TID3v2 v2;
  RowTags tags;
  try {
    tags = ReadRowTags(v2, path, files);
  } catch (const IoError&) {
    // Locked, too short or unreadable: shown as a file without a tag.
    tags = RowTags();
  }
  if (tags.source == RowTagSource::kNone) return std::to_string(n) + ". " + FileNamePart(path);
  // Only blank ID3v1 fields are filled in; ID3v2 ones go out as they were read.
  if (tags.source == RowTagSource::kId3v1) {
    if (tags.artist.empty()) tags.artist = "Unknown Artist";
    if (tags.title.empty()) tags.title = "Untilted";
  }
  return EntryText(n, FileRowOfPath(tracks, path), tags.artist, tags.title);
}

int WinampCurrentRow(WinampControl& winamp, const std::string& winamp_path,
                     const TrackList& tracks) {
  const std::string playlist = WinampPlaylistFile(winamp_path);
  if (!Files().FileExists(playlist)) return 0;
  winamp.WinampWritePlaylist();
  std::optional<std::string> current =
      ScanPlaylistEntries(ReadPlaylistText(playlist), [&] { return winamp.WinampListPos(); });
  // A position of 0 or less takes no line, which gives row 0.
  return current ? FileRowOfPath(tracks, WithLongNames(*current)) : 0;
}

int PreviousEntry(int position, int length) { return position == 1 ? length : position - 1; }

// Entry 5 of 5 goes on to 1; in a list of one entry both directions stay at 1.
int NextEntry(int position, int length) { return length == position ? 1 : position + 1; }

// Second 4 is due at 99 ms but not at 100 ms, and second 5 not at all.
bool RefreshDue(int second, int millisecond) { return millisecond < 100 && second % 2 == 0; }

std::string ClockText(const std::string& weekday, const std::string& date, int hour, int minute,
                      int second) {
  char time[16];
  std::snprintf(time, sizeof time, "%d:%02d:%02d", hour, minute, second);
  return weekday + ", " + date + "  " + time;
}

}  // namespace tarvolin
