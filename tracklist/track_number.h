// The track number that a file's name suggests: what the annotation maker
// and the file renamer put in front of a line or a name.
#pragma once

#include <string>

namespace tarvolin {

// The digits of the file name (folder and the last four characters, the
// extension, left out), joined in order: one digit gets a "0" in front, more
// than two are cut to the first two, none give the empty text. So
// "C:\m\07 Song.mp3" gives "07", "Song 5.mp3" "05" and "1999 - 12.mp3" "19".
std::string TrackNumberFromFileName(const std::string& path);

// The text without its last count characters (not bytes: a character of
// the program's text may take several), or the empty text when it holds no
// more than count.
std::string WithoutLastCharacters(const std::string& text, size_t count);

}  // namespace tarvolin
