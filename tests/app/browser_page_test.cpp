// The browser page's folder listing over a folder in memory.
#include "app/browser_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"

namespace tarvolin {
namespace {

using Names = std::vector<std::string>;

TEST(FolderEntries, TheMp3NamesOfTheFolderSortedWithoutRegardToCase) {
  MemoryFileSystem memory;
  memory.AddFile("C:\\Music\\beta.mp3", "");
  memory.AddFile("C:\\Music\\Alpha.MP3", "");
  memory.AddFile("C:\\Music\\gamma.mp3", "", {.hidden = true, .system = true});
  memory.AddFile("C:\\Music\\notes.txt", "");
  memory.AddFile("C:\\Music\\song.mp3.bak", "");
  memory.AddFolder("C:\\Music\\Delta.mp3");  // a folder with a matching name
  memory.AddFile("C:\\Music\\Inner\\inner.mp3", "");
  ScopedFileSystem files(memory);
  EXPECT_EQ(FolderEntries("C:\\Music"), (Names{"Alpha.MP3", "beta.mp3", "Delta.mp3", "gamma.mp3"}));
  EXPECT_EQ(FolderEntries("C:\\Music\\"), FolderEntries("C:\\Music"));
  EXPECT_EQ(FolderEntries("C:\\Music\\Inner"), Names{"inner.mp3"});
  EXPECT_EQ(FolderEntries("C:\\Missing"), Names{});
  // No folder chosen: the current drive's root is not searched.
  memory.AddFile("C:\\root.mp3", "");
  EXPECT_EQ(FolderEntries(""), Names{});
}

// A listing asked to stop ends early with nothing, at whichever entry the
// question is answered yes; one never asked to stop lists everything.
TEST(FolderEntries, AListingToldToStopEndsEarlyWithNothing) {
  MemoryFileSystem memory;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
    memory.AddFile(std::string("C:\\Music\\") + name, "");
  ScopedFileSystem files(memory);
  for (int answered_yes_at : {1, 3, 5}) {
    int asked = 0;
    const Names names = FolderEntries("C:\\Music", [&] { return ++asked >= answered_yes_at; });
    EXPECT_EQ(names, Names{}) << answered_yes_at;
    EXPECT_EQ(asked, answered_yes_at) << "the listing went on after the stop";
  }
  int asked = 0;
  EXPECT_EQ(FolderEntries("C:\\Music", [&] { return ++asked > 100; }),
            (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
  EXPECT_EQ(asked, 5);  // before each entry, and once more at the end
}

}  // namespace
}  // namespace tarvolin
