#include "tracklist/track_number.h"

#include <gtest/gtest.h>

namespace tarvolin {
namespace {

TEST(TrackNumberFromFileName, TakesTheFirstTwoDigitsOfTheNameAlone) {
  struct Case {
    const char* path;
    const char* number;
  } cases[] = {
      {"C:\\music\\07 Song.mp3", "07"},
      {"C:\\music\\Song 5.mp3", "05"},
      {"C:\\music\\1999 - 12.mp3", "19"},
      {"C:\\music\\Song.mp3", ""},
      {"C:\\music\\A1 B2 C3.mp3", "12"},  // digits wherever they stand
      {"C:\\music\\12.mp3", "12"},
      {"C:\\music\\0.mp3", "00"},
      // The folder's digits and the extension's are not the name's.
      {"C:\\CD 2003\\Disc 4\\Intro.mp3", ""},
      {"C:\\music\\Song.mp3\\Intro.mp3", ""},
      {"C:\\music\\Track.mp3", ""},
      {"C:\\music\\Track.m4a", ""},  // "4" is among the last four
      {"C:\\music\\Track 9.mp2", "09"},
      {"C:\\music\\3 Song", "03"},  // no extension: "ong" cut all the same
      {"C:\\music\\Song 3", ""},
      // Four characters or fewer are all extension.
      {"C:\\music\\1.mp", ""},
      {"C:\\music\\12ab", ""},
      {"C:\\music\\12abc", "01"},
      {"C:\\music\\", ""},
      {"", ""},
      // No folder, a drive alone, and forward slashes.
      {"08 Song.mp3", "08"},
      {"C:3 Song.mp3", "03"},
      {"Z:/tmp/2 x/4 Song.mp3", "04"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrackNumberFromFileName(c.path), c.number) << c.path;
}

}  // namespace
}  // namespace tarvolin
