// Deleting the selected rows' files, over files in memory.
#include "fileops/file_removal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/forwarding_file_system.h"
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

// The paths of the file rows, in order.
std::vector<std::string> ListedPaths(const TrackList& tracks) {
  std::vector<std::string> listed;
  for (int row = 1; row <= tracks.FileCount(); ++row)
    listed.push_back(tracks.Cell(kFilenameColumn, row));
  return listed;
}

TEST_F(DeleteSelectedFilesTest, DeletesTheSelectedFilesAndTheirRowsLeave) {
  const DeletionReport report = DeleteSelectedFiles(tracks);
  EXPECT_EQ(report.deleted, 3);
  EXPECT_TRUE(report.failures.empty());
  for (int i : {1, 2, 3}) EXPECT_FALSE(memory.FileExists(paths[i])) << paths[i];
  // The rows outside the selection and their files stay, renumbered.
  EXPECT_TRUE(memory.FileExists(paths[0]));
  EXPECT_TRUE(memory.FileExists(paths[4]));
  EXPECT_EQ(ListedPaths(tracks), (std::vector<std::string>{paths[0], paths[4]}));
  EXPECT_EQ(RowCells(2), "2|" + paths[4] + "|Artist|Title|");
  EXPECT_EQ(RowCells(3), "||||") << "the spare row";
}

// Reports a deletion done while leaving the file where it is, as Wine does
// for an immutable file.
class DeletionsThatLeaveTheFile : public ForwardingFileSystem {
 public:
  DeletionsThatLeaveTheFile(FileSystem& inner, std::string kept)
      : ForwardingFileSystem(inner), kept_(std::move(kept)) {}
  FileOpResult Delete(const std::string& path) override {
    if (path == kept_) return {};
    return inner_.Delete(path);
  }

 private:
  std::string kept_;
};

TEST_F(DeleteSelectedFilesTest, EveryFileIsTriedAndOnlyTheRowsOfFilesGoneLeave) {
  // c refuses; d is said to be deleted but stays on disk.
  FaultyFileSystem faulty(memory);
  faulty.Inject({FaultOp::kDelete, 0, 0, "Access is denied.", true, paths[2]});
  DeletionsThatLeaveTheFile leaving(faulty, paths[3]);
  ScopedFileSystem scope(leaving);
  tracks.SetSelection(1, 5);
  const DeletionReport report = DeleteSelectedFiles(tracks);

  EXPECT_EQ(report.deleted, 3);
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.failures[0].path, paths[2]);
  EXPECT_EQ(report.failures[0].reason, "Access is denied.");
  EXPECT_EQ(report.failures[1].path, paths[3]);
  EXPECT_EQ(report.failures[1].reason, kStillOnDiskReason);
  for (int i : {0, 1, 4}) EXPECT_FALSE(memory.FileExists(paths[i])) << paths[i];
  for (int i : {2, 3}) EXPECT_TRUE(memory.FileExists(paths[i])) << paths[i];
  EXPECT_EQ(ListedPaths(tracks), (std::vector<std::string>{paths[2], paths[3]}));
  EXPECT_EQ(RowCells(1), "1|" + paths[2] + "|Artist|Title|");
  EXPECT_EQ(RowCells(2), "2|" + paths[3] + "|Artist|Title|");

  EXPECT_EQ(DeletionFailureText(report), "Cannot delete 2 file(s):\r" + paths[2] +
                                             ": Access is denied.\r" + paths[3] + ": " +
                                             kStillOnDiskReason + "\r3 file(s) deleted.");
}

TEST_F(DeleteSelectedFilesTest, AFileListedTwiceIsTriedOnceAndBlankRowsLeave) {
  tracks.SetCell(kFilenameColumn, 4, paths[1]);  // row 4 lists b too
  for (int column = 0; column < kTrackListColumns; ++column) tracks.SetCell(column, 3, "");
  tracks.SetCurrentRow(2);
  tracks.SetSelection(2, 6);  // down into the spare row
  FaultyFileSystem faulty(memory);
  // A second deletion of b would fail: it must not be tried.
  faulty.Inject({FaultOp::kDelete, 1, 0, "Not found.", true, paths[1]});
  ScopedFileSystem scope(faulty);
  const DeletionReport report = DeleteSelectedFiles(tracks);
  EXPECT_FALSE(faulty.AllFired());
  EXPECT_EQ(report.deleted, 2);
  EXPECT_TRUE(report.failures.empty());
  for (int i : {1, 4}) EXPECT_FALSE(memory.FileExists(paths[i])) << paths[i];
  EXPECT_TRUE(memory.FileExists(paths[2])) << "its row was blank";
  EXPECT_TRUE(memory.FileExists(paths[3])) << "its row listed b instead";
  EXPECT_EQ(ListedPaths(tracks), (std::vector<std::string>{paths[0]}));

  // A file listed twice that stays keeps both rows, and is named once.
  tracks.AppendTrack(paths[2]);
  tracks.AppendTrack(paths[2]);
  FaultyFileSystem refusing(memory);
  refusing.Inject({FaultOp::kDelete, 0, 0, "Access is denied.", true, paths[2]});
  ScopedFileSystem again(refusing);
  tracks.SetSelection(2, 3);
  const DeletionReport second = DeleteSelectedFiles(tracks);
  EXPECT_EQ(second.failures.size(), 1u);
  EXPECT_EQ(ListedPaths(tracks), (std::vector<std::string>{paths[0], paths[2], paths[2]}));
}

TEST(DeletionFailureTextTest, NamesTwentyFilesAndCountsTheRest) {
  DeletionReport report;
  report.deleted = 1;
  for (int i = 1; i <= 23; ++i)
    report.failures.push_back({"C:\\f" + std::to_string(i) + ".mp3", "Access is denied."});
  const std::string text = DeletionFailureText(report);
  EXPECT_EQ(text.find("Cannot delete 23 file(s):\rC:\\f1.mp3: Access is denied.\r"), 0u) << text;
  EXPECT_NE(text.find("\rC:\\f20.mp3: Access is denied.\r... and 3 more\r1 file(s) deleted."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("f21.mp3"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvolin
