// The texts of the player panel that need no window: reading Winamp's
// playlist file for an entry, the entry's display text, the hints' entry
// numbers and the status-line clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarvolin {

class TrackList;
class WinampControl;

inline constexpr char kWinampNotRunningText[] = "WinAmp control. Click Play button >";
inline constexpr char kWinampNotFoundText[] = "WinAmp not found...";
inline constexpr char kPlaylistEmptyText[] = "Playlist is empty";
// The now-playing panel's caption is these seven blanks followed by the now-playing text.
inline constexpr char kPanelCaptionLead[] = "       ";

// Walks the playlist text as Winamp wrote it: passes over characters up to
// 32, takes the rest of the line, and counts it unless it begins with "#",
// while the count is below wanted() (asked anew before each line). Returns
// the last line taken, or nothing when no line was taken.
std::optional<std::string> ScanPlaylistEntries(std::string_view text,
                                               const std::function<int()>& wanted);

// Whether the line names a file that can be shown: it ends with "3", as
// every name ending in .mp3 does.
bool EndsAsMp3(const std::string& line);

// The first file row (1 to FileCount) whose path equals path exactly, or 0.
int FileRowOfPath(const TrackList& tracks, const std::string& path);

// "n (row). artist - title", or "n. artist - title" for row 0.
std::string EntryText(int n, int row, const std::string& artist, const std::string& title);

// The display text of entry n of Winamp's playlist (counted from 1), as the
// panel and the hints show it. Without the playlist file beside winamp_path
// it is kWinampNotFoundText; else Winamp rewrites the file first. An entry
// that is no MP3 line gives kPlaylistEmptyText, one whose file is missing
// nothing, an untagged file its file name ("3. song.mp3"); a tagged one the
// EntryText of its ID3v2 artist and title, or of its ID3v1 ones with
// "Unknown Artist" and "Untilted" for blanks, numbered with the first row of
// tracks that lists it. An entry Winamp was given by its short name is
// shown and looked for by its long one (WithLongNames). Both tags come
// through one opening of the file (the trailer only when there is no ID3v2
// tag, into the shared ID3v1 record). A trailer that cannot be read counts
// as none, and leaves that record empty.
std::string WinampEntryText(WinampControl& winamp, const std::string& winamp_path,
                            const TrackList& tracks, int n);

// The first file row of tracks that lists the entry Winamp plays now, by
// its long name (the current position's line of the playlist Winamp
// rewrites, the position asked anew before each line); 0 when no row does
// or, without the playlist file beside winamp_path, Winamp is not asked.
int WinampCurrentRow(WinampControl& winamp, const std::string& winamp_path,
                     const TrackList& tracks);

// The entries the previous- and next-track hints describe: the playlist
// wraps around at both ends.
int PreviousEntry(int position, int length);
int NextEntry(int position, int length);

// The refresh runs in the first tenth of every even-numbered second.
bool RefreshDue(int second, int millisecond);

// "weekday, date  h:nn:ss": the hour without a leading zero.
std::string ClockText(const std::string& weekday, const std::string& date, int hour, int minute,
                      int second);

}  // namespace tarvolin
