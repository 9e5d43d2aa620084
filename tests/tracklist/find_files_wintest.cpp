// FindFiles over a real folder tree, with attributes set the Windows way.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/text_compare.h"
#include "platform/win32_wide.h"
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

// Names that the locale sorts alike are still different files: "é" as one
// character and as "e" with a combining accent, a soft hyphen or none. All
// of them are listed, in the sorted order.
TEST(FindFilesOnDisk, KeepsDifferentNamesThatSortAlike) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  testing::TempFolder dir;
  const std::string root = dir.Path() + "\\";
  std::vector<std::string> expected;
  for (const std::u16string& name :
       {std::u16string(u"caf\u00E9.mp3"), std::u16string(u"cafe\u0301.mp3"),
        std::u16string(u"a\u00ADb.mp3"), std::u16string(u"ab.mp3"),
        std::u16string(u"Sub\\r\u00E9sum\u00E9.mp3"),
        std::u16string(u"Sub\\re\u0301sume\u0301.mp3"), std::u16string(u"Sub\\x\u00ADy.mp3"),
        std::u16string(u"Sub\\xy.mp3")})
    expected.push_back(dir.Write(TextFromUtf16(name), ""));
  std::vector<std::string> list;
  FindFiles(root, "*.mp3", list);
  EXPECT_TRUE(
      std::is_sorted(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return SortKeyIgnoreCase(a) < SortKeyIgnoreCase(b);
      }));
  // Names that sort alike come in the order the system lists them.
  std::sort(list.begin(), list.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(list, expected);
}

// A Linux symbolic link, as Wine shows it: a folder with the reparse-point
// attribute (0x410). Made and removed by the system's own ln and rm, which
// Wine starts as it starts Windows programs; they run on their own, so the
// link is waited for.
class UnixLink {
 public:
  // Whether links can be made here: under Wine, which maps paths to Linux ones.
  static bool Available() { return UnixPath() != nullptr; }

  UnixLink(const std::string& link, const std::string& target) : link_(link) {
    Run("Z:\\bin\\ln", "ln -s \"" + Unix(target) + "\" \"" + Unix(link) + "\"", true);
  }
  ~UnixLink() { Run("Z:\\bin\\rm", "rm \"" + Unix(link_) + "\"", false); }
  UnixLink(const UnixLink&) = delete;
  UnixLink& operator=(const UnixLink&) = delete;

 private:
  using UnixPathCall = char*(__cdecl*)(const wchar_t*);
  static UnixPathCall UnixPath() {
    return reinterpret_cast<UnixPathCall>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  }
  static std::string Unix(const std::string& path) {
    char* unix_path = UnixPath()(ToWide(path).c_str());
    std::string result = unix_path ? unix_path : "";
    HeapFree(GetProcessHeap(), 0, unix_path);
    return result;
  }
  void Run(const char* program, const std::string& command, bool exists_after) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = ToWide(command);
    if (CreateProcessW(ToWide(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    for (int i = 0; i < 500; ++i) {
      const bool exists = GetFileAttributesW(ToWide(link_).c_str()) != INVALID_FILE_ATTRIBUTES;
      if (exists == exists_after) return;
      Sleep(10);
    }
    ADD_FAILURE() << command << " did not " << (exists_after ? "make" : "remove") << " the link";
  }

  std::string link_;
};

// Two loops back up the tree (which a walk that follows them lists as
// 2^depth paths) and a link to a folder outside it: none is followed, and
// the binding tells them apart from plain folders.
TEST(FindFilesOnDisk, DoesNotFollowLinuxFolderLinks) {
  if (!UnixLink::Available()) GTEST_SKIP() << "needs Wine's Linux paths";
  testing::TempFolder dir, outside;
  const std::string root = dir.Path() + "\\";
  const std::string a = dir.Write("a.mp3", "");
  const std::string b = dir.Write("Sub\\b.mp3", "");
  outside.Write("far.mp3", "");
  UnixLink again(dir / "again", dir.Path());
  UnixLink up(dir / "Sub\\up", dir.Path());
  UnixLink out(dir / "Sub\\far", outside.Path());
  std::vector<FolderEntry> entries;
  Files().List(dir / "Sub\\*", [&](const FolderEntry& entry) { entries.push_back(entry); });
  int named = 0;
  for (const FolderEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    ++named;
    EXPECT_TRUE(entry.is_folder || entry.name == "b.mp3") << entry.name;
    EXPECT_EQ(entry.link, entry.name != "b.mp3") << entry.name;
  }
  EXPECT_EQ(named, 3);
  std::vector<std::string> list;
  FindFiles(root, "*.mp3", list);
  EXPECT_EQ(list, (std::vector<std::string>{a, b}));
}

}  // namespace
}  // namespace tarvolin
