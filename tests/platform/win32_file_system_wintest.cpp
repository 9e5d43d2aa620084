// The Windows file binding on real files (under Wine in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/win32_file_system.h"
#include "tests/support/file_ops_checks.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

TEST(Win32Files, ReadWriteTruncateAndSize) {
  TempFolder dir;
  std::string path = dir.Write("a.bin", "0123456789");
  auto file = WindowsFiles().Open(path, OpenMode::kReadWrite);
  EXPECT_EQ(file->Size(), 10);
  char buffer[16] = {};
  EXPECT_EQ(file->ReadAt(7, buffer, 16), 3u);  // short only at the end
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(file->ReadAt(10, buffer, 4), 0u);
  EXPECT_EQ(file->ReadTail(buffer, 4), 10);  // the size, and the last bytes
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // Too short for the tail: an error of its own kind, which a reader may
  // take as "no trailer".
  EXPECT_THROW(file->ReadTail(buffer, 11), ShortFileError);
  file->WriteAt(8, "XYZ", 3);
  EXPECT_EQ(file->Size(), 11);
  EXPECT_EQ(file->ReadAt(0, buffer, 2), 2u);  // the file pointer moves back as needed
  EXPECT_EQ(std::string(buffer, 2), "01");
  file->Truncate(4);
  file.reset();
  EXPECT_EQ(TempFolder::Read(path), "0123");
}

TEST(Win32Files, ErrorsCarryTheSystemText) {
  TempFolder dir;
  try {
    WindowsFiles().Open(dir / "missing.mp3", OpenMode::kRead);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(std::string(e.what()).empty());
  }
  std::string path = dir.Write("a.bin", "x");
  auto file = WindowsFiles().Open(path, OpenMode::kRead);
  char c;
  try {
    file->ReadAt(-127, &c, 1);
    FAIL();
  } catch (const IoError& e) {
    // The system's own wording (Windows and Wine word it differently).
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_NEGATIVE_SEEK));
  }
  // A file opened for reading only refuses writes with the system's reason.
  EXPECT_THROW(file->WriteAt(0, "y", 1), IoError);
}

TEST(Win32Files, AttributesOfTheHandleAndSettingThemByPath) {
  TempFolder dir;
  std::string path = dir.Write("a.mp3", "x");
  constexpr DWORD kThree = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), kThree));
  {
    auto file = WindowsFiles().Open(path, OpenMode::kRead);
    EXPECT_EQ(file->Attributes() & kThree, kThree);
  }
  WindowsFiles().SetAttributes(path, FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & kThree, DWORD{FILE_ATTRIBUTE_HIDDEN});
  WindowsFiles().SetAttributes(path, 0);
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & kThree, 0u);
  {
    auto file = WindowsFiles().Open(path, OpenMode::kRead);
    EXPECT_EQ(file->Attributes() & kThree, 0u);
    EXPECT_NE(file->Attributes(), 0u);  // a plain file reports normal or archive
  }
  EXPECT_TRUE(WindowsFiles().FileExists(path));
  EXPECT_FALSE(WindowsFiles().FileExists(dir.Path()));  // a folder is no file
  EXPECT_FALSE(WindowsFiles().FileExists(dir / "none"));
}

TEST(Win32Files, ListMatchesWildcardsWithoutCaseAndReportsAttributes) {
  TempFolder dir;
  dir.Write("one.mp3", "");
  dir.Write("TWO.MP3", "");
  dir.Write("three.txt", "");
  dir.Write("Sub\\x.bin", "");
  std::set<std::string> names;
  WindowsFiles().List(dir / "*.mp3", [&](const FolderEntry& e) { names.insert(e.name); });
  EXPECT_EQ(names, (std::set<std::string>{"one.mp3", "TWO.MP3"}));
  bool saw_sub = false;
  WindowsFiles().List(dir / "*", [&](const FolderEntry& e) {
    if (e.name == "Sub") saw_sub = e.is_folder;
  });
  EXPECT_TRUE(saw_sub);
  int calls = 0;
  WindowsFiles().List(dir / "Nowhere\\*", [&](const FolderEntry&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(Win32Files, CopyNeverOverwritesMoveRenamesAndDeleteDeletes) {
  TempFolder dir;
  testing::CheckCopyMoveDelete(
      WindowsFiles(), dir.Path(),
      [&](const std::string& path, const std::string& bytes) {
        dir.Write(path.substr(dir.Path().size() + 1), bytes);
      },
      [](const std::string& path) { return TempFolder::Read(path); });
  EXPECT_TRUE(WindowsFiles().FolderExists("C:\\"));
  EXPECT_FALSE(WindowsFiles().FolderExists(""));
}

// A file of the given size, written sparse so that large sizes cost no disk.
std::string SizedFile(const TempFolder& dir, const std::string& name, int64_t size) {
  const std::string path = dir / name;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER at;
  at.QuadPart = size;
  SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  return path;
}

TEST(Win32Files, SizesAnyFileByItsEntry) {
  TempFolder dir;
  testing::CheckFileSize(WindowsFiles(), dir.Path(),
                         [&](const std::string& path, const std::string& bytes) {
                           dir.Write(path.substr(dir.Path().size() + 1), bytes);
                         });
}

TEST(Win32Files, FileSizeIsA64BitNumberAndTakesRelativePathsFromTheCurrentFolder) {
  TempFolder dir;
  const std::string plain = dir.Write("plain.mp3", std::string(5000, 'a'));
  const std::string hidden = dir.Write("hidden.mp3", "1234567");
  ASSERT_TRUE(SetFileAttributesA(
      hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
  // Past 4 GB: the low 32 bits alone would give 5000.
  const std::string huge = SizedFile(dir, "huge.mp3", (int64_t{1} << 32) + 5000);
  // Past 2 GB: a signed 32-bit size would be negative.
  const std::string big = SizedFile(dir, "big.mp3", int64_t{3} << 30);
  Win32FileSystem& fs = WindowsFiles();
  EXPECT_EQ(fs.FileSize(huge), (int64_t{1} << 32) + 5000);
  EXPECT_EQ(fs.FileSize(big), int64_t{3} << 30);
  EXPECT_EQ(fs.FileSize(hidden), 7);
  testing::CurrentFolder current(dir.Path());
  EXPECT_EQ(fs.FileSize("plain.mp3"), 5000);
  EXPECT_EQ(fs.FileSize(".\\hidden.mp3"), 7);
  EXPECT_EQ(fs.FileSize("missing.mp3"), std::nullopt);
  // One directory search, and the file is never opened.
  fs.Calls().Reset();
  EXPECT_EQ(fs.FileSize(plain), 5000);
  EXPECT_EQ(fs.Calls().list, 1u);
  EXPECT_EQ(fs.Calls().Total(), 1u);
}

TEST(Win32Files, CountsEveryCall) {
  TempFolder dir;
  std::string path = dir.Write("a.bin", std::string(100, 'x'));
  WindowsFiles().Calls().Reset();
  {
    auto file = WindowsFiles().Open(path, OpenMode::kRead);
    char buffer[10];
    file->ReadAt(0, buffer, 10);
    file->Size();
    file->Attributes();
  }
  const FileCallCounts& calls = WindowsFiles().Calls();
  EXPECT_EQ(calls.open, 1u);
  EXPECT_EQ(calls.read, 1u);
  EXPECT_EQ(calls.size, 1u);
  EXPECT_EQ(calls.handle_info, 1u);
  EXPECT_EQ(calls.close, 1u);
  EXPECT_EQ(calls.Total(), 5u);
}

}  // namespace
}  // namespace tarvolin
