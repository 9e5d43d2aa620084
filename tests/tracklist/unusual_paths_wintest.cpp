// Rows of files whose paths the system does not take as written (longer
// than MAX_PATH, or a name Wine maps from characters Windows forbids) on
// the real file system: they read their tags, and "Update list" keeps
// them. A file that is there but cannot be opened gives its error, never
// empty tags or "not found".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/support/wine_unix_names.h"
#include "tracklist/list_upkeep.h"
#include "tracklist/row_tags.h"
#include "tracklist/track_list.h"

namespace tarvolin {
namespace {

using testing::TempFolder;
using testing::WineUnixNames;

std::string TaggedMp3(const std::string& artist, const std::string& title) {
  return testing::Id3v2TextTag(3, {{"TPE1", 0, artist}, {"TIT2", 0, title}}) +
         testing::SilentFrames(2);
}

class UnusualPathsTest : public ::testing::Test {
 protected:
  UnusualPathsTest() {
    // 286 characters: folders of 100, then the name.
    std::string path = folder.Path();
    while (286 - path.size() > 120) {
      path += "\\" + std::string(100, 'd');
      CreateDirectoryW(SystemPath(path, false, WindowsFiles().Calls()).c_str(), nullptr);
    }
    long_path = path + "\\" + std::string(286 - path.size() - 5, 'f') + ".mp3";
    auto file = WindowsFiles().Create(long_path);
    const std::string bytes = TaggedMp3("Long Artist", "Long Title");
    file->WriteAt(0, bytes.data(), bytes.size());
  }

  // The file `<html> "quotes".mp3` made from the Linux side; empty outside Wine.
  std::string MakeForbiddenName() {
    const std::string plain = folder.Write("plain.mp3", TaggedMp3("Odd Artist", "Odd Title"));
    if (!wine.Available() || !wine.RenameFromLinux(plain, "<html> \"quotes\".mp3")) return {};
    forbidden_path = folder / "<html> \"quotes\".mp3";
    return forbidden_path;
  }

  ~UnusualPathsTest() override {
    // The temporary folder's clean-up cannot take these names itself.
    WindowsFiles().Delete(long_path);
    if (!forbidden_path.empty()) WindowsFiles().Delete(forbidden_path);
  }

  const WineUnixNames wine;
  TempFolder folder;
  const testing::LinuxSideRemoval removal{folder.Path()};
  std::string long_path, forbidden_path;
  ScopedFileSystem scoped{WindowsFiles()};
};

TEST_F(UnusualPathsTest, RowsReadTheirTagsAndUpdateListKeepsThem) {
  ASSERT_EQ(long_path.size(), 286u);
  std::vector<std::string> paths = {long_path};
  if (!MakeForbiddenName().empty()) paths.push_back(forbidden_path);
  ASSERT_EQ(paths.size(), wine.Available() ? 2u : 1u);

  TID3v2 reader;
  EXPECT_EQ(ReadRowTags(reader, long_path).artist, "Long Artist");
  EXPECT_EQ(ReadRowTags(reader, long_path).title, "Long Title");
  if (!forbidden_path.empty()) {
    const RowTags tags = ReadRowTags(reader, forbidden_path);
    EXPECT_EQ(tags.artist, "Odd Artist");
    EXPECT_EQ(tags.title, "Odd Title");
    EXPECT_EQ(tags.source, RowTagSource::kId3v2);
  }

  TrackList tracks;
  for (const std::string& path : paths) tracks.AppendTrack(path, "stale", "stale");
  const std::string gone = folder / "gone.mp3";
  tracks.AppendTrack(gone);
  const std::vector<std::string> missing = ReloadTrackList(tracks, [] { return true; }, {});
  EXPECT_EQ(missing, std::vector<std::string>{gone});
  ASSERT_EQ(tracks.FileCount(), static_cast<int>(paths.size()));
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), long_path);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), "Long Artist");
  if (!forbidden_path.empty()) {
    EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), forbidden_path);
    EXPECT_EQ(tracks.Cell(kTitleColumn, 2), "Odd Title");
  }
}

// A file held by another opening that shares nothing: it is there, so its
// row's read fails with the system's reason, and "Update list" stops on it
// naming it, with the row back in the list rather than dropped.
TEST_F(UnusualPathsTest, AFileThatIsThereButCannotBeOpenedGivesItsError) {
  HANDLE held = CreateFileW(SystemPath(long_path, false, WindowsFiles().Calls()).c_str(),
                            GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TID3v2 reader;
  EXPECT_THROW(ReadRowTags(reader, long_path), SharingViolationError);

  TrackList tracks;
  tracks.AppendTrack(long_path, "Kept Artist", "Kept Title");
  try {
    ReloadTrackList(tracks, [] { return true; }, {});
    ADD_FAILURE() << "the reload went on past a file it could not read";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              long_path + "\r" + SystemErrorText(ERROR_SHARING_VIOLATION));
  }
  CloseHandle(held);
  ASSERT_EQ(tracks.FileCount(), 1);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), long_path);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), "Kept Artist");
}

}  // namespace
}  // namespace tarvolin
