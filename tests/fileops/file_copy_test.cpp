// Copying one listed file into a folder and the report of a run, over files
// in memory.
#include "fileops/file_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/faulty_file_system.h"

namespace tarvolin {
namespace {

// Success is an empty optional; a refusal carries the source path and a reason. The folder is
// passed without a trailing backslash first and with one in the loop, and both must work.
TEST(CopyIntoFolderTest, CopiesUnderTheOwnNameAndSaysWhyNot) {
  MemoryFileSystem memory;
  ScopedFileSystem files{memory};
  memory.AddFile("C:\\Music\\a.mp3", "a");
  memory.AddFile("C:\\Music\\b.mp3", "b");
  memory.AddFile("C:\\Music\\c.mp3", "c");
  ASSERT_TRUE(memory.CreateFolder("C:\\Out"));
  // This text is 23 bytes long while the source b holds one, so the size check at the end tells
  // whether the copy overwrote it.
  memory.AddFile("C:\\Out\\b.mp3", "the destination's own b");
  FaultyFileSystem faulty(memory);
  // The fault names c's path, so the copy of a goes through to the memory files untouched.
  faulty.Inject({FaultOp::kCopy, 0, 0, "Access is denied.", true, "C:\\Music\\c.mp3"});
  ScopedFileSystem scope(faulty);

  EXPECT_EQ(CopyIntoFolder("C:\\Music\\a.mp3", "C:\\Out"), std::nullopt);
  EXPECT_TRUE(memory.FileExists("C:\\Out\\a.mp3"));

  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"C:\\Music\\b.mp3", kTargetExistsReason},
      {"C:\\Music\\c.mp3", "Access is denied."},
      {"", kNoFileToCopyReason},
  };
  for (const auto& c : cases) {
    const std::optional<CopyFailure> failure = CopyIntoFolder(c.path, "C:\\Out\\");
    ASSERT_TRUE(failure) << c.path;
    // The path comes back exactly as it was passed in, even when it is empty.
    EXPECT_EQ(failure->path, c.path);
    EXPECT_EQ(failure->reason, c.reason) << c.path;
  }
  // A refused copy must leave nothing behind in the destination.
  EXPECT_FALSE(memory.FileExists("C:\\Out\\c.mp3"));
  ASSERT_TRUE(memory.FileExists("C:\\Out\\b.mp3"));
  EXPECT_EQ(memory.Open("C:\\Out\\b.mp3", OpenMode::kRead)->Size(), 23);
}

TEST(CopyFailureTextTest, KeepsTheFirstLineNamesEachFailureAndCountsTheCopies) {
  EXPECT_EQ(CopyFailureText(4, 5, {{"C:\\Music\\b.mp3", kTargetExistsReason}}),
            std::string("Can not copy file(s)!\rC:\\Music\\b.mp3: ") + kTargetExistsReason +
                "\r4 of 5 file(s) copied.");
  // An empty path would leave nothing to read before the colon, so the report puts "(an empty
  // row)" there.
  EXPECT_EQ(CopyFailureText(0, 1, {{"", kNoFileToCopyReason}}),
            std::string("Can not copy file(s)!\r(an empty row): ") + kNoFileToCopyReason +
                "\r0 of 1 file(s) copied.");

  std::vector<CopyFailure> many;
  // Of 25 failures the first 20 are named and the other 5 only counted; with 5 copies done, the
  // run covers 30 files.
  for (int i = 1; i <= 25; ++i) many.push_back({"f" + std::to_string(i), "Access is denied."});
  const std::string text = CopyFailureText(5, 30, many);
  EXPECT_NE(text.find("\rf20: Access is denied.\r... and 5 more\r5 of 30 file(s) copied."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("f21"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvolin
