// FindFiles over a real folder tree, with attributes set the Windows way.
#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
}  // namespace tarvolin
