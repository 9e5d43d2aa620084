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

// Reading leaves every attribute of the file as it was, tag or not.
TEST(Id3v1OnDisk, ReadLeavesReadOnlyHiddenAndSystemAsTheyWere) {
  TempFolder dir;
  constexpr DWORD kThree = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const std::string tagged = dir.Write("a.mp3", SilentFrames(2) + MakeTrailer({"Old", "Band"}));
  const std::string untagged = dir.Write("b.mp3", SilentFrames(2));
  for (const DWORD set : {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_HIDDEN}, kThree}) {
    for (const std::string& path : {tagged, untagged}) {
      ASSERT_TRUE(SetFileAttributesA(path.c_str(), set));
      const std::string bytes = TempFolder::Read(path);
      EXPECT_EQ(ReadId3v1Tag(path).Present, path == tagged);
      EXPECT_EQ(GetFileAttributesA(path.c_str()) & kThree, set) << path;
      EXPECT_EQ(TempFolder::Read(path), bytes) << path;
    }
  }
  EXPECT_EQ(TrimTagText(ReadId3v1Tag(tagged).Artist), "Band");
  for (const std::string& path : {tagged, untagged})
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(Id3v1OnDisk, ShortAndMissingFiles) {
  TempFolder dir;
  for (size_t size : {size_t{0}, size_t{127}}) {
    const std::string path = dir.Write("short.mp3", std::string(size, 'x'));
    // Too short to end in a trailer: no tag, and no error.
    Id3v1Record read{.Present = true};
    EXPECT_NO_THROW(read = ReadId3v1Tag(path)) << size;
    EXPECT_FALSE(read.Present);
    EXPECT_EQ(read.Genre, kNoGenre);
    // Writing appends one.
    EXPECT_FALSE(ReplaceId3v1Trailer(path, true, [](Trailer& t, bool) {
      FillTagId(t);
      FillTagField(t, kTitleField, "Short");
    }));
    EXPECT_EQ(TempFolder::Read(path).size(), size + 128);
    EXPECT_EQ(TrimTagText(ReadId3v1Tag(path).Title), "Short");
  }
  Id3v1Record missing{.Present = true};
  EXPECT_NO_THROW(missing = ReadId3v1Tag(dir / "missing.mp3"));
  EXPECT_FALSE(missing.Present);
  try {
    ReplaceId3v1Trailer(dir / "missing.mp3", false, nullptr);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
}

// A read asks whether the file is there and opens it: no attribute is asked
// of the handle or set, whatever the file's attributes.
TEST(Id3v1OnDisk, AReadMakesNoAttributeCall) {
  TempFolder dir;
  const std::string plain = dir.Write("plain.mp3", SilentFrames(2) + MakeTrailer({"P"}));
  const std::string hidden = dir.Write("hidden.mp3", SilentFrames(2) + MakeTrailer({"H"}));
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  FileCallCounts& calls = WindowsFiles().Calls();
  for (const std::string& path : {plain, hidden, hidden}) {
    calls.Reset();
    EXPECT_TRUE(ReadId3v1Tag(path).Present);
    EXPECT_EQ(calls.attributes, 1u) << path;  // the existence test alone
    EXPECT_EQ(calls.handle_info, 0u) << path;
    EXPECT_EQ(calls.open, 1u);
  }
  EXPECT_EQ(GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN,
            DWORD{FILE_ATTRIBUTE_HIDDEN});
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL));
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
