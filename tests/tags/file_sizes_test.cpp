// The status bar's size texts over files in memory: each file sized through
// the file binding, the files of the selected rows summed.
#include "tags/file_sizes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/counting_file_system.h"
#include "tracklist/track_list.h"

namespace tarvolin {
namespace {

TEST(FileSizeOf, AnyFileThroughTheBindingMinusOneForNone) {
  MemoryFileSystem memory;
  memory.AddFile("C:\\Music\\plain.mp3", std::string(5000, 'a'));
  memory.AddFile("C:\\Music\\hidden.mp3", "1234567",
                 {.read_only = true, .hidden = true, .system = true});
  CountingFileSystem counting(memory);
  ScopedFileSystem files(counting);
  EXPECT_EQ(FileSizeOf("C:\\Music\\plain.mp3"), 5000);
  EXPECT_EQ(FileSizeOf("C:\\Music\\hidden.mp3"), 7);
  EXPECT_EQ(FileSizeOf("C:\\Music\\missing.mp3"), -1);
  EXPECT_EQ(FileSizeOf(""), -1);
  // Asked of the binding by path alone: no file is opened.
  EXPECT_EQ(counting.entry_sizes, 4);
  EXPECT_EQ(counting.opens, 0);
}

TEST(SizeSummaryText, CurrentSizeAndSelectionSum) {
  constexpr int64_t kMissing = -1;
  struct Case {
    const char* name;
    std::vector<int64_t> sizes;  // one file per row; kMissing: no file at the row's path
    int current, top, bottom;
    const char* expected;
  };
  const Case cases[] = {
      {"5000 bytes", {5000}, 1, 1, 1, "Current file size: 4 Kb"},
      {"1023 bytes", {1023}, 1, 1, 1, "Current file size: 0 Kb"},
      {"three selected",
       {1048576, 2097152, 3145728},
       1,
       1,
       3,
       "Current file size: 1024 Kb (6 Mb in 3 selected files)."},
      // The missing file counts -1: 3145727 bytes are 2 whole megabytes.
      {"current missing", {kMissing, 1048576, 2097152}, 1, 1, 3, " (2 Mb in 3 selected files)."},
      {"one row of several", {1048576, 2097152}, 2, 2, 2, "Current file size: 2048 Kb"},
      {"the spare row", {5000}, 2, 2, 2, ""},
      // The spare row in the selection holds no file: it is not counted.
      {"up to the spare row",
       {1048576, 1048576},
       1,
       1,
       3,
       "Current file size: 1024 Kb (2 Mb in 2 selected files)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem memory;
    memory.AddFolder("C:\\Music");
    ScopedFileSystem files(memory);
    // As the main window asks it after a row change.
    TrackList tracks;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      const std::string path = "C:\\Music\\" + std::to_string(i) + ".mp3";
      if (c.sizes[i] != kMissing)
        memory.AddFile(path, std::string(static_cast<size_t>(c.sizes[i]), 'x'));
      tracks.AppendTrack(path);
    }
    tracks.SetCurrentRow(c.current);
    tracks.SetSelection(c.top, c.bottom);
    EXPECT_EQ(SizeSummaryText(tracks.Cell(kFilenameColumn, tracks.Row()), tracks.SelectedPaths()),
              c.expected);
  }
}

}  // namespace
}  // namespace tarvolin
