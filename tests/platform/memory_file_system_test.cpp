// The in-memory file system follows the Windows rules for copies, renames,
// deletions and sizes (the same checks run on the Windows binding).
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/faulty_file_system.h"
#include "tests/support/file_ops_checks.h"

namespace tarvolin {
namespace {

TEST(MemoryFiles, CopyNeverOverwritesMoveRenamesAndDeleteDeletes) {
  MemoryFileSystem fs;
  fs.AddFolder("C:\\Music");
  testing::CheckCopyMoveDelete(
      fs, "C:\\Music",
      [&](const std::string& path, const std::string& bytes) { fs.AddFile(path, bytes); },
      [&](const std::string& path) -> std::string {
        try {
          return fs.Bytes(path);
        } catch (const std::out_of_range&) {
          return "<missing>";
        }
      });
}

TEST(MemoryFiles, SizesAnyFileByItsEntry) {
  MemoryFileSystem fs;
  fs.AddFolder("C:\\Music");
  testing::CheckFileSize(fs, "C:\\Music", [&](const std::string& path, const std::string& bytes) {
    fs.AddFile(path, bytes);
  });
}

TEST(MemoryFiles, MovingAFolderTakesItsFilesAlong) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\Old\\Inner\\a.mp3", "A");
  fs.AddFile("C:\\Older\\b.mp3", "B");  // a sibling whose name begins the same
  EXPECT_TRUE(fs.Move("C:\\Old", "C:\\New").ok);
  EXPECT_EQ(fs.Bytes("C:\\New\\Inner\\a.mp3"), "A");
  EXPECT_FALSE(fs.FileExists("C:\\Old\\Inner\\a.mp3"));
  EXPECT_EQ(fs.Bytes("C:\\Older\\b.mp3"), "B");
  EXPECT_FALSE(fs.Delete("C:\\New").ok) << "a folder is not deleted as a file";
}

// A folder link leads to its target: paths through it name the target's
// files, its folder's listing marks it as a link, and a loop ends after the
// system's number of links.
TEST(MemoryFiles, FolderLinksLeadToTheirTargetsAndLoopsEnd) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\M\\a.mp3", "A");
  fs.AddFile("D:\\Far\\b.mp3", "B");
  fs.AddFolderLink("C:\\M\\again", "C:\\M");
  fs.AddFolderLink("C:\\M\\far", "D:\\Far");
  EXPECT_EQ(fs.Bytes("C:\\M\\far\\b.mp3"), "B");
  EXPECT_TRUE(fs.FolderExists("C:\\M\\far"));
  std::vector<FolderEntry> entries;
  fs.List("C:\\M\\*", [&](const FolderEntry& entry) { entries.push_back(entry); });
  ASSERT_EQ(entries.size(), 3u);
  for (const FolderEntry& entry : entries)
    EXPECT_EQ(entry.link, entry.name != "a.mp3") << entry.name;
  std::string path = "C:\\M";
  for (int i = 0; i < MemoryFileSystem::kMaxLinks; ++i) path += "\\again";
  EXPECT_EQ(fs.Bytes(path + "\\a.mp3"), "A");
  EXPECT_FALSE(fs.FileExists(path + "\\again\\a.mp3"));
  int listed = 0;
  fs.List(path + "\\again\\*", [&](const FolderEntry&) { ++listed; });
  EXPECT_EQ(listed, 0);
}

// A fault aimed at one file fires for that file's calls alone, however
// many other files are opened first or after; its skip counts only them.
TEST(FaultyFiles, AFaultAimedAtOneFileSparesTheOthers) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\a.mp3", "aaaa");
  fs.AddFile("C:\\b.mp3", "bbbb");
  FaultyFileSystem faulty(fs);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "Locked.", /*once=*/false, "C:\\b.mp3"});
  faulty.Inject({FaultOp::kRead, /*skip=*/1, 0, "Bad sector.", true, "C:\\a.mp3"});
  char byte = 0;
  for (int i = 0; i < 2; ++i) EXPECT_THROW(faulty.Open("C:\\b.mp3", OpenMode::kRead), IoError);
  EXPECT_NO_THROW(faulty.Open("C:\\b.mp3", OpenMode::kReadWrite));  // another call
  auto a = faulty.Open("C:\\a.mp3", OpenMode::kRead);
  EXPECT_EQ(a->ReadAt(0, &byte, 1), 1u);  // skipped
  try {
    a->ReadAt(1, &byte, 1);
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "Bad sector.");
  }
  EXPECT_EQ(a->ReadAt(2, &byte, 1), 1u);  // once
  EXPECT_TRUE(faulty.AllFired());
}

}  // namespace
}  // namespace tarvolin
