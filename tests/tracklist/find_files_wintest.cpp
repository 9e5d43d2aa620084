// FindFiles over a real folder tree, with attributes set the Windows way.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "tests/support/win32_temp_folder.h"
#include "tracklist/find_files.h"

namespace tarvolin {
namespace {

TEST(FindFilesOnDisk, TakesHiddenFilesSkipsHiddenAndSystemFolders) {
  testing::TempFolder dir;
  std::string root = dir.Path() + "\\";
  std::string hidden_file = dir.Write("Hidden.MP3", "");
  SetFileAttributesA(hidden_file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  dir.Write("b.mp3", "");
  dir.Write("Sub\\a.mp3", "");
  dir.Write("Sub\\Deep\\c.mp3", "");
  dir.Write("Secret\\s.mp3", "");
  SetFileAttributesA((dir / "Secret").c_str(), FILE_ATTRIBUTE_HIDDEN);
  dir.Write("Sys\\s.mp3", "");
  SetFileAttributesA((dir / "Sys").c_str(), FILE_ATTRIBUTE_SYSTEM);
  dir.Write(".dotted\\d.mp3", "");  // Wine reports names beginning with "." as hidden
  dir.Write("readme.txt", "");

  std::vector<std::string> list;
  FindFiles(root, "*.mp3", list);
  EXPECT_EQ(list, (std::vector<std::string>{root + "b.mp3", root + "Hidden.MP3",
                                            root + "Sub\\a.mp3", root + "Sub\\Deep\\c.mp3"}));
}

// Names beyond ASCII are found under their real names, in folders of such
// names too, and sorted by the user's locale without regard to case: not by
// their bytes, which would put every capital Cyrillic letter before the
// small ones.
TEST(FindFilesOnDisk, FindsCyrillicAndJapaneseNamesSortedByTheLocale) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  testing::TempFolder dir;
  const std::string root = dir.Path() + "\\";
  const std::u16string names[] = {
      u"\u0435\u043B\u044C.mp3",          // ель
      u"\u042F\u043C\u0430.mp3",          // Яма
      u"\u0416\u0443\u043A.mp3",          // Жук
      u"\u0430\u0431\u0432.mp3",          // абв
      u"\u0411\u0443\u043A.mp3",          // Бук
      u"\u65E5\u672C\u8A9E\\\u6B4C.mp3",  // 日本語\歌
      u"B.mp3",
  };
  for (const std::u16string& name : names) dir.Write(TextFromUtf16(name), "");
  std::vector<std::string> list;
  FindFiles(root, "*.mp3", list);
  std::vector<std::string> expected;
  for (const std::u16string& name :
       {names[6], names[3], names[4], names[0], names[2], names[1], names[5]})
    expected.push_back(root + TextFromUtf16(name));
  EXPECT_EQ(list, expected);
}

}  // namespace
}  // namespace tarvolin
