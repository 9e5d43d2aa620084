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

inline constexpr char kWinampNotRunningText[] = "WinAmp control. Click Play button >";
inline constexpr char kWinampNotFoundText[] = "WinAmp not found...";
inline constexpr char kPlaylistEmptyText[] = "Playlist is empty";
// Panel9's caption is these seven blanks followed by the now-playing text.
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
