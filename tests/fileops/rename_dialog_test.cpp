/*
 * Checks the steps a new file name goes through before a rename, using tables and no window. What
 * the user typed is cut down to its last part, and that part is put behind the folder of the path
 * the row holds. The name is then either passed with an empty reason or refused with a text, which
 * goes into the message with both paths. Only the check for obstacles looks at files, and it gets
 * them from memory.
 */
#include "fileops/rename_dialog.h"

#include <gtest/gtest.h>

#include "fileops/file_renamer.h"
#include "platform/memory_file_system.h"

namespace tarvolin {
namespace {

// Only a last part that is exactly "." or ".." counts as no name: "C:\Music\.." is first cut to
// ".." and then gives "", while "..new.mp3" stays whole.
TEST(TypedFileNameTest, TheNameEndsAtEitherSlashOrAColonAndDotsAreNoName) {
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"new.mp3", "new.mp3"},
      {"D:\\Elsewhere\\new.mp3", "new.mp3"},
      {"../new.mp3", "new.mp3"},
      {"..\\new.mp3", "new.mp3"},
      {"sub/new.mp3", "new.mp3"},
      {"/new.mp3", "new.mp3"},
      {"C:/x\\y/new.mp3", "new.mp3"},
      {"C:new.mp3", "new.mp3"},
      {"..new.mp3", "..new.mp3"},  // dots in a name belong to it
      {"new.mp3.", "new.mp3."},
      {" new .mp3", " new .mp3"},  // blanks stay
      // No name.
      {"", ""},
      {".", ""},
      {"..", ""},
      {"C:\\Music\\..", ""},
      {"sub/..", ""},
      {"../.", ""},
      {"C:..", ""},
      {"x/", ""},
      {"C:\\Music\\", ""},
      {"C:", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedFileName(c.typed), c.name) << c.typed;
}

TEST(PathInOwnFolderTest, TheNameGoesBehindTheFolderPartAsTheRowHoldsIt) {
  const struct {
    const char* path;
    const char* target;
  } cases[] = {
      {"C:\\Music\\old.mp3", "C:\\Music\\new.mp3"},
      {"C:\\old.mp3", "C:\\new.mp3"},
      {"\\\\server\\share\\old.mp3", "\\\\server\\share\\new.mp3"},
      // Kept relative: the same folder as the program opens the file from.
      {"old.mp3", "new.mp3"},
      {"sub\\old.mp3", "sub\\new.mp3"},
      {"..\\old.mp3", "..\\new.mp3"},
      {"\\old.mp3", "\\new.mp3"},
      {"C:old.mp3", "C:new.mp3"},
  };
  // "C:old.mp3" must become "C:new.mp3" with no backslash added, since "C:\new.mp3" would mean the
  // drive's root instead of its current folder.
  for (const auto& c : cases) EXPECT_EQ(PathInOwnFolder(c.path, "new.mp3"), c.target) << c.path;
}

TEST(RenameObstacleTest, NamesWhatStandsInTheWayBeforeTheSystemIsAsked) {
  MemoryFileSystem memory;
  // RenameObstacle takes no file system argument, so the one in memory is put in place for the
  // length of this test.
  ScopedFileSystem files{memory};
  memory.AddFile("C:\\Music\\old.mp3", "old");
  memory.AddFile("C:\\Music\\taken.mp3", "taken");
  ASSERT_TRUE(memory.CreateFolder("C:\\Music\\Folder"));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"new.mp3", ""},
      {" new .mp3", ""},
      {"", kNoFileNameReason},
      {" ?", kBadCharacterReason},  // what is left of ": ?"
      {"a*b.mp3", kBadCharacterReason},
      {"a\"b.mp3", kBadCharacterReason},
      {"a<b>.mp3", kBadCharacterReason},
      {"a|b.mp3", kBadCharacterReason},
      {"tab\there.mp3", kBadCharacterReason},
      {"taken.mp3", kNameExistsReason},
      {"Folder", kNameExistsReason},
  };
  // The name is looked up in the folder of old.mp3, so "taken.mp3" meets C:\Music\taken.mp3. A
  // folder of that name is an obstacle just as a file is.
  for (const auto& c : cases)
    EXPECT_EQ(RenameObstacle("C:\\Music\\old.mp3", c.name), c.reason) << c.name;
}

TEST(RenameRefusalTextTest, NamesTheFileTheTargetAndTheReason) {
  EXPECT_EQ(RenameRefusalText("C:\\Music\\old.mp3", "C:\\Music\\ ?", kBadCharacterReason),
            std::string("Cannot rename file C:\\Music\\old.mp3 to C:\\Music\\ ?: ") +
                kBadCharacterReason);
}

}  // namespace
}  // namespace tarvolin
