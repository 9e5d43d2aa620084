#include "tags/title_from_file_name.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

struct Case {
  const char* path;
  const char* title;
};

void ExpectTitles(const std::initializer_list<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(TitleFromFileName(c.path), c.title) << c.path;
}

TEST(TitleFromFileName, DashOrLeadingNumber) {
  ExpectTitles({
      {"C:\\Music\\Band - Song.mp3", "Song"},
      {"C:\\Music\\Band-Song.mp3", "Song"},
      {"C:\\Music\\Band - Live - Song.mp3", "Song"},     // the last dash counts
      {"C:\\Music\\Some-Band\\Song.mp3", "Band\\Song"},  // a dash in a folder name
      {"C:\\Music\\Band -.mp3", ""},
      {"C:\\Music\\07 Song.mp3", "Song"},
      {"C:\\Music\\07.Song.mp3", "Song"},
      {"C:\\Music\\1st Song.mp3", "t Song"},
      {"C:\\Music\\Song.mp3", "Song"},
      {"C:\\Music\\07.mp3", ""},
  });
}

TEST(TitleFromFileName, EdgesOfTheSearch) {
  ExpectTitles({
      // Only one leading blank goes; trailing blanks and inner ones stay.
      {"C:\\Band -  Song  .mp3", " Song  "},
      // A dash inside the extension is not searched: the path without it.
      {"C:\\Music\\Song.m-3", "C:\\Music\\Song"},
      // Nor is the first character.
      {"-Song.mp3", "-Song"},
      {"a-.mp3", ""},
      {"a-b", ""},  // shorter than an extension
      // No dash: the name follows the last "\" or ":".
      {"C:12 Song.mp3", "Song"},
      {"Song.mp3", "Song"},
      {"C:\\Music\\123.mp3", ""},
      {"C:\\Music\\mp3", ""},
      {"C:\\Music\\12345", ""},  // more digits than the name without its extension
      // Digits that are not at the start stay.
      {"C:\\Music\\Song 5.mp3", "Song 5"},
      // Longer than the title field: given whole.
      {"C:\\Music\\A - Forty Characters Of Title Text Go Here.mp3",
       "Forty Characters Of Title Text Go Here"},
  });
}

// Characters, not bytes: the extension's four and the separator after a
// number may each be several bytes of the program's text.
TEST(TitleFromFileName, CountsCharactersOfAnyScript) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const struct {
    std::u16string path, title;
  } cases[] = {
      {u"C:\\\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430 "
       u"\u043A\u0440\u043E\u0432\u0438.mp3",
       u"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438"},
      {u"C:\\\u65E5\u672C\u8A9E.mp3", u"\u65E5\u672C\u8A9E"},
      {u"C:\\Song.\u043C\u043F\u0437", u"Song"},           // an extension of Cyrillic letters
      {u"C:\\07\u2014Song.mp3", u"Song"},                  // a dash of three bytes after the number
      {u"C:\\07\U0001F3B5Song.mp3", u"Song"},              // a character beyond U+FFFF
      {u"C:\\Song\U0001F3B5\u00E9\u00E9\u00E9", u"Song"},  // four characters, nine bytes
      {u"\u00E9-\u00E9", u""},                             // shorter than an extension
      {u"C:\\Bj\u00F6rk - J\u00F3ga.mp3", u"J\u00F3ga"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TitleFromFileName(TextFromUtf16(c.path)), TextFromUtf16(c.title))
        << TextFromUtf16(c.path);
}

}  // namespace
}  // namespace tarvolin
