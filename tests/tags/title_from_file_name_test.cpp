#include "tags/title_from_file_name.h"

#include <gtest/gtest.h>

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
      // Digits that are not at the start stay.
      {"C:\\Music\\Song 5.mp3", "Song 5"},
      // Longer than the title field: given whole.
      {"C:\\Music\\A - Forty Characters Of Title Text Go Here.mp3",
       "Forty Characters Of Title Text Go Here"},
  });
}

}  // namespace
}  // namespace tarvolin
