// The Windows file binding on paths the system does not take as they are
// written: a path longer than MAX_PATH, and a name Wine lists for a Linux
// file although Windows forbids its characters. Each must work in every
// call of the binding, as any other path does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32_file_system.h"
#include "platform/win32_wide.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/support/wine_unix_names.h"

namespace tarvolin {
namespace {

using testing::TempFolder;
using testing::WineUnixNames;

constexpr size_t kLongPathLength = 286;
const std::string kForbiddenName = "<html> \"quotes\".mp3";

// A path of exactly `length` characters in folder: folders of 100
// characters, then a file name that makes up the rest. The folders are
// made through the binding.
std::string MakeLongPath(const std::string& folder, size_t length) {
  std::string path = folder;
  while (length - path.size() > 120) {
    path += "\\" + std::string(100, 'd');
    EXPECT_TRUE(WindowsFiles().CreateFolder(path).ok) << path.size();
  }
  const size_t name = length - path.size() - 1 - 4;
  path += "\\" + std::string(name, 'f') + ".mp3";
  EXPECT_EQ(path.size(), length);
  return path;
}

// Writes bytes to a new file at path through the binding.
void WriteThrough(const std::string& path, const std::string& bytes) {
  auto file = WindowsFiles().Create(path);
  file->WriteAt(0, bytes.data(), bytes.size());
}

std::string ReadThrough(const std::string& path) {
  auto file = WindowsFiles().Open(path, OpenMode::kRead);
  std::string bytes(static_cast<size_t>(file->Size()), '\0');
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WindowsFiles().List(folder + "\\*", [&](const FolderEntry& entry) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
  });
  return names;
}

// Every call of the binding on the file at path, which holds bytes: the
// checks, the openings, the listing of its folder, and a copy, a move and
// a deletion.
void ExpectEveryCallWorks(const std::string& path, const std::string& bytes) {
  FileSystem& files = WindowsFiles();
  SCOPED_TRACE(path);
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_FALSE(files.FolderExists(path));
  EXPECT_EQ(files.FileSize(path), static_cast<int64_t>(bytes.size()));
  ASSERT_TRUE(files.GetAttributes(path).has_value());
  files.SetAttributes(path, kHiddenAttribute);
  EXPECT_EQ(files.GetAttributes(path).value_or(0) & kHiddenAttribute, kHiddenAttribute);
  files.SetAttributes(path, kArchiveAttribute);
  EXPECT_EQ(ReadThrough(path), bytes);
  {
    auto file = files.Open(path, OpenMode::kEdit);
    file->WriteAt(0, "X", 1);
  }
  const std::string changed = "X" + bytes.substr(1);
  EXPECT_EQ(ReadThrough(path), changed);

  // To plain names in the same folder: Windows makes no name with those
  // characters.
  const std::string folder = path.substr(0, path.rfind('\\'));
  const std::string copy = folder + "\\copy.mp3";
  ASSERT_TRUE(files.Copy(path, copy).ok) << files.Copy(path, copy).error;
  EXPECT_EQ(ReadThrough(copy), changed);
  const std::string moved = folder + "\\moved.mp3";
  ASSERT_TRUE(files.Move(copy, moved).ok);
  EXPECT_FALSE(files.FileExists(copy));
  EXPECT_EQ(ReadThrough(moved), changed);
  EXPECT_TRUE(files.Delete(moved).ok);
  EXPECT_FALSE(files.FileExists(moved));
  const std::vector<std::string> names = NamesIn(folder);
  EXPECT_EQ(names, std::vector<std::string>{FileNamePart(path)});
}

TEST(Win32UnusualPaths, APathLongerThanMaxPathWorksInEveryCall) {
  TempFolder folder;
  const std::string path = MakeLongPath(folder.Path(), kLongPathLength);
  WriteThrough(path, "ID3 long path bytes");
  ExpectEveryCallWorks(path, "ID3 long path bytes");
  EXPECT_TRUE(WindowsFiles().Delete(path).ok);
}

TEST(Win32UnusualPaths, ANameWineMapsFromForbiddenCharactersWorksInEveryCall) {
  const WineUnixNames wine;
  if (!wine.Available()) GTEST_SKIP() << "no Linux side: Windows holds no such names";
  TempFolder folder;
  const testing::LinuxSideRemoval removal(folder.Path());
  // In a folder whose own name holds forbidden characters too.
  const std::string plain = folder.Write("sub\\plain.mp3", "ID3 forbidden name bytes");
  ASSERT_TRUE(wine.RenameFromLinux(plain, kForbiddenName));
  ASSERT_TRUE(wine.RenameFromLinux(folder / "sub", "a|b?"));
  const std::string sub = folder / "a|b?";
  const std::string path = sub + "\\" + kForbiddenName;
  // Listed under its own name, as Wine gives it.
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a|b?"});
  EXPECT_EQ(NamesIn(sub), std::vector<std::string>{kForbiddenName});
  ExpectEveryCallWorks(path, "ID3 forbidden name bytes");
  // A pattern's mask is a mask, in a folder with such a name as well.
  std::vector<std::string> found;
  WindowsFiles().List(sub + "\\*.MP3",
                      [&](const FolderEntry& entry) { found.push_back(entry.name); });
  EXPECT_EQ(found, std::vector<std::string>{kForbiddenName});
  // Gone for good through the binding, so the temporary folder goes too.
  EXPECT_TRUE(WindowsFiles().Delete(path).ok);
  EXPECT_TRUE(NamesIn(sub).empty());
}

TEST(Win32UnusualPaths, SystemPathGivesTheLongFormOnlyWherePathsNeedIt) {
  FileCallCounts calls;
  const std::string folder = "C:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b');
  const std::string long_path = folder + "\\" + std::string(80, 'c') + ".mp3";
  struct Case {
    std::string path;
    std::wstring expected;
  } cases[] = {
      {"C:\\music\\a.mp3", L"C:\\music\\a.mp3"},
      {long_path, L"\\\\?\\" + ToWide(long_path)},
      // Made whole first: the long form takes "." and ".." literally.
      {folder + "\\.\\x\\..\\" + std::string(80, 'c') + ".mp3", L"\\\\?\\" + ToWide(long_path)},
      {"\\\\server\\share\\" + std::string(250, 's') + ".mp3",
       L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L's') + L".mp3"},
      {"\\\\?\\C:\\" + std::string(300, 'x'), L"\\\\?\\C:\\" + std::wstring(300, L'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemPath(c.path, false, calls), c.expected) << c.path;
  // None of them held a forbidden character, so none was searched.
  EXPECT_EQ(calls.list, 0u);
  // A name no folder holds stays as it is, so the system refuses it.
  EXPECT_EQ(SystemPath("C:\\no such folder\\a?.mp3", false, calls), L"C:\\no such folder\\a?.mp3");
  EXPECT_FALSE(WindowsFiles().FileExists("C:\\no such folder\\a?.mp3"));
  EXPECT_EQ(SystemPath("C:\\music\\*.mp3", true, calls), L"C:\\music\\*.mp3");
}

}  // namespace
}  // namespace tarvolin
