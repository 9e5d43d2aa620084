// File names beyond ASCII through the Win32 binding: every script, under
// the manifest's UTF-8 code page and under a legacy one alike.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/win32_file_system.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

std::vector<std::u16string> NamesToTry() {
  return {u"Bj\u00F6rk - J\u00F3ga.mp3",
          u"\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430.mp3",
          u"\u65E5\u672C\u8A9E.mp3"};
}

// The names as the system holds them, read with the wide functions.
std::set<std::u16string> WideNames(const std::string& folder) {
  std::set<std::u16string> names;
  const std::u16string pattern = TextToUtf16(folder + "\\*.mp3");
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(reinterpret_cast<const wchar_t*>(pattern.c_str()), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.insert(reinterpret_cast<const char16_t*>(data.cFileName));
  while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

TEST(Win32FileNames, AreListedWholeAndOpenCopyMoveAndDelete) {
  TempFolder dir;
  std::set<std::u16string> wanted;
  for (const std::u16string& name : NamesToTry()) {
    dir.Write(TextFromUtf16(name), "bytes of " + TextFromUtf16(name));
    wanted.insert(name);
  }
  // The files bear their real names on disk, not question marks.
  ASSERT_EQ(WideNames(dir.Path()), wanted);

  Win32FileSystem& files = WindowsFiles();
  std::set<std::u16string> listed;
  files.List(dir / "*.mp3",
             [&](const FolderEntry& entry) { listed.insert(TextToUtf16(entry.name)); });
  EXPECT_EQ(listed, wanted);

  for (const std::u16string& wide : NamesToTry()) {
    const std::string name = TextFromUtf16(wide);
    SCOPED_TRACE(TextToUtf8(name));
    const std::string path = dir / name;
    ASSERT_TRUE(files.FileExists(path));
    EXPECT_EQ(files.FileSize(path), static_cast<int64_t>(9 + name.size()));
    std::unique_ptr<File> file = files.Open(path, OpenMode::kRead);
    std::string bytes(static_cast<size_t>(file->Size()), '\0');
    EXPECT_EQ(file->ReadAt(0, bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(bytes, "bytes of " + name);
    file.reset();
    EXPECT_TRUE(files.Copy(path, dir / ("copy of " + name)).ok);
    EXPECT_TRUE(files.Move(dir / ("copy of " + name), dir / ("moved " + name)).ok);
    EXPECT_EQ(TempFolder::Read(dir / ("moved " + name)), "bytes of " + name);
    EXPECT_TRUE(files.Delete(dir / ("moved " + name)).ok);
  }
  EXPECT_EQ(WideNames(dir.Path()), wanted);
}

}  // namespace
}  // namespace tarvolin
