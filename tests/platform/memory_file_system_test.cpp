// The in-memory file system follows the Windows rules for copies, renames
// and deletions (the same checks run on the Windows binding).
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

}  // namespace
}  // namespace tarvolin
