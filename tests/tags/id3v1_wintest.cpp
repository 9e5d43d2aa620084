// The ID3v1 trailer on real files through the Windows binding.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32_file_system.h"
#include "tags/id3v1.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;

// The read has to clear both attributes on disk, since the write that follows opens the same file
// and a read-only file refuses that.
TEST(Id3v1OnDisk, ReadClearsTheReadOnlyAttributeSoAWriteSucceeds) {
  TempFolder dir;
  std::string path = dir.Write("a.mp3", SilentFrames(2) + MakeTrailer({"Old", "Band"}));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  ReadIntoId3v1Tag(path);
  EXPECT_TRUE(Id3v1Tag.Present);
  EXPECT_EQ(TrimTagText(Id3v1Tag.Artist), "Band");
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            0u);
  // The fill gets the trailer already in the file, so setting only the title keeps "TAG" and the
  // artist "Band". The result is true because a tag was there before.
  EXPECT_TRUE(ReplaceId3v1Trailer(path, true,
                                  [](Trailer& t, bool) { FillTagField(t, kTitleField, "New"); }));
  std::string bytes = TempFolder::Read(path);
  // The size stays at audio plus 128: the old trailer is replaced, with no second one added behind
  // it.
  EXPECT_EQ(bytes.size(), SilentFrames(2).size() + 128);
  ReadIntoId3v1Tag(path);
  EXPECT_EQ(TrimTagText(Id3v1Tag.Title), "New");
  EXPECT_EQ(TrimTagText(Id3v1Tag.Artist), "Band");
}

TEST(Id3v1OnDisk, ShortAndMissingFiles) {
  TempFolder dir;
  // An empty file, and one a single byte short of the 128 of a trailer.
  for (size_t size : {size_t{0}, size_t{127}}) {
    const std::string path = dir.Write("short.mp3", std::string(size, 'x'));
    // Too short to end in a trailer: no tag, and no error.
    Id3v1Tag.Present = true;
    EXPECT_NO_THROW(ReadIntoId3v1Tag(path)) << size;
    EXPECT_FALSE(Id3v1Tag.Present);
    // Writing appends one.
    EXPECT_FALSE(ReplaceId3v1Trailer(path, true, [](Trailer& t, bool) {
      // A file this short gives the fill no old trailer to build on, so the identifier must be set
      // here; without it the read below would find no tag.
      FillTagId(t);
      FillTagField(t, kTitleField, "Short");
    }));
    // The old bytes stay in front of the new trailer: 0 gives 128, 127 gives 255.
    EXPECT_EQ(TempFolder::Read(path).size(), size + 128);
    ReadIntoId3v1Tag(path);
    EXPECT_EQ(TrimTagText(Id3v1Tag.Title), "Short");
  }
  EXPECT_NO_THROW(ReadIntoId3v1Tag(dir / "missing.mp3"));
  EXPECT_FALSE(Id3v1Tag.Present);
  try {
    // Unlike a read, a change to a missing file throws. Clearing never calls the fill, so null
    // will do.
    ReplaceId3v1Trailer(dir / "missing.mp3", false, nullptr);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
}

// The attributes come from the open handle; only a file with read-only,
// hidden or system set gets SetFileAttributesA.
TEST(Id3v1OnDisk, OnlyAFileWithAttributesToClearGetsTheCallThatClearsThem) {
  TempFolder dir;
  const std::string plain = dir.Write("plain.mp3", SilentFrames(2) + MakeTrailer({"P"}));
  const std::string hidden = dir.Write("hidden.mp3", SilentFrames(2) + MakeTrailer({"H"}));
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  FileCallCounts& calls = WindowsFiles().Calls();
  // The order matters: the first read of the hidden file clears its attribute (2 calls), so the
  // second read needs only the existence test (1 call).
  struct Case {
    const std::string& path;
    uint64_t attribute_calls;  // the existence test, and the clearing
  } cases[] = {{plain, 1}, {hidden, 2}, {hidden, 1}};
  for (const Case& c : cases) {
    // The counters add up across reads, so each case starts from zero.
    calls.Reset();
    ReadIntoId3v1Tag(c.path);
    EXPECT_TRUE(Id3v1Tag.Present);
    EXPECT_EQ(calls.attributes, c.attribute_calls) << c.path;
    EXPECT_EQ(calls.handle_info, 1u);
    EXPECT_EQ(calls.open, 1u);
  }
  EXPECT_EQ(GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(Id3v1OnDisk, InjectedFailuresLeaveRealFilesIntactAndClosed) {
  TempFolder dir;
  const std::string tagged = SilentFrames(3) + MakeTrailer({"Keep"});
  std::string path = dir.Write("a.mp3", tagged);
  // For the write, 50 of the 128 bytes go out before the error, so the old trailer must be put
  // back. The fill's 'Z' bytes differ from the whole old trailer, so any left behind would show.
  for (FaultOp op : {FaultOp::kOpenWrite, FaultOp::kWrite, FaultOp::kRead, FaultOp::kSize}) {
    FaultyFileSystem faulty(WindowsFiles());
    ScopedFileSystem scope(faulty);
    faulty.Inject({op, 0, 50, "Access is denied."});
    EXPECT_THROW(ReplaceId3v1Trailer(path, true, [](Trailer& t, bool) { t.fill('Z'); }), IoError);
    EXPECT_EQ(TempFolder::Read(path), tagged);
  }
  // Closed on every path: the file can be deleted now.
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

}  // namespace
}  // namespace tarvolin
