// The window-free rules of the playlist exchange with Winamp: finding a file
// in the playlist file that Winamp writes, and telling a double-click on the
// grid's header from one on a row.
#pragma once

#include <string>
#include <string_view>

namespace tarvolin {

// The bytes of a playlist file as the program's text: UTF-8 after a
// byte-order mark (which is dropped) or when utf8 (a ".m3u8" name) is given;
// otherwise UTF-8 when the bytes are valid UTF-8 throughout, and the legacy
// code page when they are not.
std::string PlaylistBytesToText(std::string_view bytes, bool utf8);

// The whole of the playlist file Winamp writes, read as Winamp writes it:
// in the legacy code page, whatever its bytes would make of it as UTF-8;
// UTF-8 only after a byte-order mark or under a ".m3u8" name. Empty when
// it cannot be read.
std::string ReadPlaylistText(const std::string& path);

// The entry number of path in Winamp's playlist text (an M3U file): lines
// are read one after another, passing over every character of code 32 or
// less before each, and every line not beginning with "#" counts as an
// entry. The scan stops at the first line equal to path (case included).
// Returns the entry number from 1, or 0 when path is not listed.
int WinampEntryNumber(std::string_view playlist, const std::string& path);
// The same, a line also counting as path when it equals handed_over, the
// form in which path was handed to Winamp (WinampPathForPlayer).
int WinampEntryNumber(std::string_view playlist, const std::string& path,
                      const std::string& handed_over);

// Whether a double-click at the pointer's screen height pointer_y hit the
// grid's header row: window_top is the main window's top edge on the
// screen, grid_top the grid's top in the window's client area. 45 pixels
// stand for the frame, title bar and menu bar above the client area.
inline constexpr int kWindowChromeHeight = 45;
bool IsHeaderDoubleClick(int pointer_y, int window_top, int grid_top, int header_height);

}  // namespace tarvolin
