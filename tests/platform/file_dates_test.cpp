// The kept modification time over the in-memory file system: put back only
// when asked to and restored, and by the ID3v1 writer on every path.
#include "platform/file_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file_system.h"
#include "tags/id3v1.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scoped_keep_file_dates.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::ScopedKeepFileDates;
using testing::SilentFrames;

const char kSong[] = "C:\\Music\\song.mp3";

// A change in place keeps the time only when Restore() comes after it and
// the switch is on.
TEST(KeptModifiedTime, PutsTheTimeBackOnlyWhenAskedToAndRestored) {
  struct Case {
    bool keep, restore, kept;
  };
  for (const Case c :
       {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(std::string(c.keep ? "keep" : "no keep") + (c.restore ? ", restore" : ""));
    ScopedKeepFileDates dates(c.keep);
    MemoryFileSystem fs;
    fs.AddFile(kSong, "old");
    const int64_t old_time = fs.ModifiedTimeOf(kSong);
    {
      auto file = fs.Open(kSong, OpenMode::kReadWrite);
      KeptModifiedTime kept(*file);
      file->WriteAt(0, "new", 3);
      if (c.restore) kept.Restore();
    }
    EXPECT_EQ(fs.Bytes(kSong), "new");
    EXPECT_EQ(fs.ModifiedTimeOf(kSong) == old_time, c.kept);
  }
}

// The ID3v1 writer keeps the time with the switch on, for a tag written
// over the old one, appended, removed, and a failed write put back; without
// it the time moves on, except that a failed write over a tag puts the time
// back with the bytes. The time calls are those each way needs: none for an
// append or a removal without the switch.
TEST(KeptModifiedTime, TheId3v1WriterKeepsTheTimeWhenAskedTo) {
  const std::string audio = SilentFrames(2);
  const std::string tagged = audio + MakeTrailer({"Old"});
  const TrailerFill fill = [](Trailer& t, bool) {
    FillTagId(t);
    FillTagField(t, kTitleField, "New");
  };
  struct Case {
    const char* what;
    std::string before;
    bool write;
    bool fail;
    bool time_put_back;  // without the switch
    int time_calls;      // without the switch; with it, always 2
  };
  const Case cases[] = {
      {"write over a tag", tagged, true, false, false, 1},
      {"append a tag", audio, true, false, false, 0},
      {"remove a tag", tagged, false, false, false, 0},
      {"failed write over a tag", tagged, true, true, true, 2},
      {"failed append", audio, true, true, false, 0},
  };
  for (const bool keep : {false, true}) {
    ScopedKeepFileDates dates(keep);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (keep ? ", keeping dates" : ""));
      MemoryFileSystem fs;
      fs.AddFile(kSong, c.before);
      const int64_t old_time = fs.ModifiedTimeOf(kSong);
      FaultyFileSystem faulty(fs);
      CountingFileSystem counting(faulty);
      ScopedFileSystem scope(counting);
      if (c.fail) {
        faulty.Inject({FaultOp::kWrite, 0, /*partial=*/50, "The disk is full."});
        EXPECT_THROW(ReplaceId3v1Trailer(kSong, c.write, fill), IoError);
        EXPECT_EQ(fs.Bytes(kSong), c.before);
      } else {
        ReplaceId3v1Trailer(kSong, c.write, fill);
        EXPECT_NE(fs.Bytes(kSong), c.before);
      }
      if (keep) {
        EXPECT_EQ(fs.ModifiedTimeOf(kSong), old_time);
        EXPECT_EQ(counting.times, 2);
      } else {
        EXPECT_EQ(fs.ModifiedTimeOf(kSong) == old_time, c.time_put_back);
        EXPECT_EQ(counting.times, c.time_calls);
      }
    }
  }
}

}  // namespace
}  // namespace tarvolin
