#include "tracklist/track_number.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text_codec.h"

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

// The last four characters are left out, however many bytes each takes.
TEST(TrackNumberFromFileName, LeavesOutTheLastFourCharactersNotBytes) {
  const std::pair<std::u16string, const char*> cases[] = {
      {u"C:\\m\\12\u65E5\u672C\u8A9E", "01"},  // "2" is among the last four
      {u"C:\\m\\7\u65E5\u672C", ""},           // three characters: all extension
      {u"C:\\\u041A\u0438\u043D\u043E 5\\\u0413\u0440\u0443\u043F\u043F\u0430 3.mp3", "03"},
      {u"C:\\m\\9\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5", "09"},
      {u"C:\\m\\9\U0001F3B5\U0001F3B5\U0001F3B5", ""},
  };
  for (const auto& [path, number] : cases) {
    const std::string text = TextFromUtf16(path);
    EXPECT_EQ(TrackNumberFromFileName(text), number) << text;
  }
}

TEST(WithoutLastCharacters, CutsWholeCharacters) {
  const struct {
    std::u16string text;
    size_t count;
    std::u16string rest;
  } cases[] = {
      {u"Song.mp3", 4, u"Song"},
      {u".mp3", 4, u""},
      {u"ab", 4, u""},
      {u"\u041A\u0438\u043D\u043E.mp3", 4, u"\u041A\u0438\u043D\u043E"},
      {u"\u65E5\u672C\u8A9E\u306E\u6B4C", 4, u"\u65E5"},
      {u"J\u00F3ga", 2, u"J\u00F3"},
      {u"x\U0001F3B5y", 2, u"x"},
      {u"\U0001F3B5", 1, u""},
  };
  for (const auto& c : cases) {
    const std::string text = TextFromUtf16(c.text);
    EXPECT_EQ(WithoutLastCharacters(text, c.count), TextFromUtf16(c.rest)) << text;
  }
}

}  // namespace
}  // namespace tarvolin
