// Deleting the selected rows' files, over files in memory.
#include "fileops/file_removal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/faulty_file_system.h"

namespace tarvolin {
namespace {

class DeleteSelectedFilesTest : public ::testing::Test {
 protected:
  // Lists the files a to e; b, c and d are selected.
  DeleteSelectedFilesTest() {
    tracks.WriteHeader();
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      paths.push_back(std::string("C:\\Music\\") + name + ".mp3");
      memory.AddFile(paths.back(), name);
      tracks.AppendTrack(paths.back(), "Artist", "Title");
    }
    tracks.SetCurrentRow(2);
    tracks.SetSelection(2, 4);
  }
  // The cells of a row, joined.
  std::string RowCells(int row) const {
    std::string cells;
    for (int c = 0; c < kTrackListColumns; ++c) cells += tracks.Cell(c, row) + "|";
    return cells;
  }

  MemoryFileSystem memory;
  ScopedFileSystem files{memory};
  TrackList tracks;
  std::vector<std::string> paths;
};

TEST_F(DeleteSelectedFilesTest, DeletesTheSelectedFilesAndEmptiesTheirRows) {
  EXPECT_EQ(DeleteSelectedFiles(tracks), std::nullopt);
  for (int i : {1, 2, 3}) {
    EXPECT_FALSE(memory.FileExists(paths[i])) << paths[i];
    EXPECT_EQ(RowCells(i + 1), "||||");
  }
  // The rows outside the selection and their files stay; no row leaves.
  EXPECT_TRUE(memory.FileExists(paths[0]));
  EXPECT_TRUE(memory.FileExists(paths[4]));
  EXPECT_EQ(RowCells(1), "1|" + paths[0] + "|Artist|Title|");
  EXPECT_EQ(tracks.FileCount(), 5);
}

TEST_F(DeleteSelectedFilesTest, TheFirstFailureStopsWithItsPathAndLeavesTheRestAlone) {
  FaultyFileSystem faulty(memory);
  faulty.Inject({FaultOp::kDelete, 0, 0, "Access is denied.", true, paths[2]});
  ScopedFileSystem scope(faulty);
  EXPECT_EQ(DeleteSelectedFiles(tracks), paths[2]);
  EXPECT_FALSE(memory.FileExists(paths[1]));
  EXPECT_EQ(RowCells(2), "||||");
  EXPECT_TRUE(memory.FileExists(paths[2]));
  EXPECT_EQ(RowCells(3), "3|" + paths[2] + "|Artist|Title|");
  EXPECT_TRUE(memory.FileExists(paths[3]));  // below the failure: not tried
  EXPECT_EQ(RowCells(4), "4|" + paths[3] + "|Artist|Title|");

  // Again, with the blank row of the first try passed over.
  EXPECT_EQ(DeleteSelectedFiles(tracks), std::nullopt);
  for (int i : {2, 3}) EXPECT_FALSE(memory.FileExists(paths[i]));
  EXPECT_EQ(RowCells(3), "||||");
  EXPECT_EQ(RowCells(4), "||||");
}

TEST_F(DeleteSelectedFilesTest, AFileListedTwiceIsDeletedOnceAndTheSpareRowIsPassedOver) {
  tracks.SetCell(kFilenameColumn, 4, paths[1]);  // row 4 lists b too
  tracks.SetCurrentRow(2);
  tracks.SetSelection(2, 6);  // down into the spare row
  FaultyFileSystem faulty(memory);
  // A second deletion of b would fail: it must not be tried.
  faulty.Inject({FaultOp::kDelete, 1, 0, "Not found.", true, paths[1]});
  ScopedFileSystem scope(faulty);
  EXPECT_EQ(DeleteSelectedFiles(tracks), std::nullopt);
  EXPECT_FALSE(faulty.AllFired());
  for (int i : {1, 2, 4}) EXPECT_FALSE(memory.FileExists(paths[i])) << paths[i];
  EXPECT_TRUE(memory.FileExists(paths[3]));  // its row listed b instead
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(RowCells(row), "||||") << row;
  EXPECT_EQ(tracks.FileCount(), 5);
}

}  // namespace
}  // namespace tarvolin
