#include "tracklist/find_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/memory_file_system.h"
#include "platform/read_ahead.h"
#include "platform/text_compare.h"

namespace tarvolin {
namespace {

using Paths = std::vector<std::string>;

class FindFilesTest : public ::testing::Test {
 protected:
  Paths Find(const std::string& folder) {
    Paths list;
    FindFiles(folder, "*.mp3", list);
    return list;
  }
  MemoryFileSystem fs;
  // Must stay below fs: members are built in order and destroyed in reverse, so the scope never
  // outlives the file system it refers to.
  ScopedFileSystem scope{fs};
};

TEST_F(FindFilesTest, RecursesAndSortsByFullPathIgnoringCase) {
  // Added out of order, as a file system may list them.
  fs.AddFile("C:\\Music\\Sub\\a.mp3", "");
  fs.AddFile("C:\\Music\\b.mp3", "");
  fs.AddFile("C:\\Music\\B2.mp3", "");
  fs.AddFile("C:\\Music\\a.mp3", "");
  fs.AddFile("C:\\Music\\Sub\\Deeper\\z.MP3", "");
  fs.AddFile("C:\\Music\\notes.txt", "");
  fs.AddFile("C:\\Music\\song.mp3.bak", "");
  fs.AddFolder("C:\\Music\\folder.mp3");  // a folder is never taken as a file
  fs.AddFile("C:\\Other\\x.mp3", "");
  // Full paths are compared, so b.mp3 precedes B2.mp3 because "." sorts before "2", and the files
  // in Sub come after those directly in Music.
  EXPECT_EQ(Find("C:\\Music\\"), (Paths{"C:\\Music\\a.mp3", "C:\\Music\\b.mp3", "C:\\Music\\B2.mp3",
                                        "C:\\Music\\Sub\\a.mp3", "C:\\Music\\Sub\\Deeper\\z.MP3"}));
}

TEST_F(FindFilesTest, CapitalNamesComeInTheirCaseInsensitivePlace) {
  fs.AddFile("C:\\M\\B.mp3", "");
  fs.AddFile("C:\\M\\a.mp3", "");
  EXPECT_EQ(Find("C:\\M\\"), (Paths{"C:\\M\\a.mp3", "C:\\M\\B.mp3"}));
}

TEST_F(FindFilesTest, HiddenFilesTakenHiddenAndSystemFoldersNotEntered) {
  MemoryFileSystem::Attributes hidden;
  hidden.hidden = true;
  hidden.system = true;
  hidden.read_only = true;
  fs.AddFile("C:\\M\\hidden.mp3", "", hidden);
  fs.AddFolder("C:\\M\\Secret", /*hidden=*/true);
  fs.AddFile("C:\\M\\Secret\\in-hidden.mp3", "");
  fs.AddFolder("C:\\M\\Sys", false, /*system=*/true);
  fs.AddFile("C:\\M\\Sys\\in-system.mp3", "");
  fs.AddFolder("C:\\M\\Open");
  fs.AddFile("C:\\M\\Open\\in-open.mp3", "");
  EXPECT_EQ(Find("C:\\M\\"), (Paths{"C:\\M\\hidden.mp3", "C:\\M\\Open\\in-open.mp3"}));
}

TEST_F(FindFilesTest, DriveRootGivesSingleSeparator) {
  fs.AddFile("D:\\top.mp3", "");
  fs.AddFile("D:\\Sub\\low.mp3", "");
  EXPECT_EQ(Find("D:\\"), (Paths{"D:\\Sub\\low.mp3", "D:\\top.mp3"}));
}

TEST_F(FindFilesTest, UnlistableFolderGivesNothingAndKeepsTheList) {
  Paths list{"C:\\keep.mp3"};
  // Neither folder exists in fs; the second has no drive either. The entry already listed must
  // survive both calls.
  FindFiles("C:\\Nowhere\\", "*.mp3", list);
  FindFiles("Desktop\\", "*.mp3", list);
  EXPECT_EQ(list, Paths{"C:\\keep.mp3"});
}

// A path already in the list is not added again; one that differs only in
// letter case is another text (as the track list compares paths), so it
// takes its place beside it.
TEST_F(FindFilesTest, TheSameTextKeptOnceInASortedList) {
  fs.AddFile("C:\\M\\b.mp3", "");
  fs.AddFile("C:\\M\\c.mp3", "");
  Paths list{"C:\\M\\A.MP3", "C:\\M\\B.MP3", "C:\\M\\c.mp3"};
  FindFiles("C:\\M\\", "*.mp3", list);
  EXPECT_EQ(list, (Paths{"C:\\M\\A.MP3", "C:\\M\\B.MP3", "C:\\M\\b.mp3", "C:\\M\\c.mp3"}));
}

// Folder links are not followed: a loop back up the tree would list its
// files again at every level, and a link out of the tree would take in
// files the chosen folder does not hold. The link's own name is no file.
TEST_F(FindFilesTest, FolderLinksAreNotFollowed) {
  fs.AddFile("C:\\M\\a.mp3", "");
  fs.AddFile("C:\\M\\Sub\\b.mp3", "");
  fs.AddFolderLink("C:\\M\\again", "C:\\M");             // a loop
  fs.AddFolderLink("C:\\M\\Sub\\far", "D:\\Elsewhere");  // out of the tree
  fs.AddFile("D:\\Elsewhere\\far.mp3", "");
  EXPECT_EQ(Find("C:\\M\\"), (Paths{"C:\\M\\a.mp3", "C:\\M\\Sub\\b.mp3"}));
  // A link chosen as the folder itself is listed: it is what the user chose.
  EXPECT_EQ(Find("C:\\M\\Sub\\far\\"), Paths{"C:\\M\\Sub\\far\\far.mp3"});
}

// The folders of a level are listed on worker threads when there are many:
// the same list as listing them one after the other.
TEST_F(FindFilesTest, ListingFoldersOnWorkersGivesTheSameList) {
  for (int a = 0; a < 12; ++a) {
    fs.AddFile("C:\\T\\top" + std::to_string(a) + ".mp3", "");
    for (int b = 0; b < 10; ++b) {
      // Counting down from f11 adds the folders in an order unlike the sorted one.
      const std::string folder =
          "C:\\T\\f" + std::to_string(11 - a) + "\\g" + std::to_string(b) + "\\";
      fs.AddFile(folder + "song.mp3", "");
      fs.AddFile(folder + "Song " + std::to_string(a * b) + ".MP3", "");
      fs.AddFile(folder + "cover.jpg", "");
    }
  }
  fs.AddFolder("C:\\T\\f3\\Hidden", /*hidden=*/true);
  fs.AddFile("C:\\T\\f3\\Hidden\\no.mp3", "");
  Paths one_thread;
  {
    ScopedReadAheadWorkers none(0);
    one_thread = Find("C:\\T\\");
  }
  // 12 files at the top plus 12 * 10 folders with two matches each give 252; the covers and the
  // file in the hidden folder are left out.
  EXPECT_EQ(one_thread.size(), 12u + 12 * 10 * 2);
  EXPECT_TRUE(std::is_sorted(one_thread.begin(), one_thread.end(),
                             [](const std::string& x, const std::string& y) {
                               return SortKeyIgnoreCase(x) < SortKeyIgnoreCase(y);
                             }));
  for (int workers : {1, 3}) {
    ScopedReadAheadWorkers threads(workers);
    EXPECT_EQ(Find("C:\\T\\"), one_thread) << workers << " workers";
  }
}

// The mask must cover the whole name: "*" may stand for nothing, as in ".mp3", or reach past an
// earlier ".mp3", as in "x.mp3.mp3", while "?" needs exactly one character.
TEST(MatchesMask, WildcardsIgnoreCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {{"a.mp3", "*.mp3", true}, {"A.MP3", "*.mp3", true}, {"a.mp3x", "*.mp3", false},
               {"mp3", "*.mp3", false},  {".mp3", "*.mp3", true},  {"x.mp3.mp3", "*.mp3", true},
               {"abc", "a?c", true},     {"ac", "a?c", false},     {"anything", "*", true},
               {"", "*", true}};
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

}  // namespace
}  // namespace tarvolin
