// The safe rewrite over the in-memory file system, with every call it
// makes failing in turn: the file stays as it was and no new file is left
// behind; and the modification time kept or not as the switch says.
#include "platform/file_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/memory_file_system.h"
#include "tags/id3v1.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;

const char kFolder[] = "C:\\Music";
const char kSong[] = "C:\\Music\\song.mp3";

// Sets the keep-file-dates switch for one test and puts it back after.
class ScopedKeepFileDates {
 public:
  explicit ScopedKeepFileDates(bool keep) : previous_(KeepFileDates()) { SetKeepFileDates(keep); }
  ~ScopedKeepFileDates() { SetKeepFileDates(previous_); }

 private:
  bool previous_;
};

// The names in the folder, sorted.
std::vector<std::string> Listing(FileSystem& fs) {
  std::vector<std::string> names;
  fs.List(std::string(kFolder) + "\\*", [&](const FolderEntry& e) { names.push_back(e.name); });
  std::sort(names.begin(), names.end());
  return names;
}

// A new version as a tag writer makes one: a new head, then the old file
// copied after it in small pieces (so that reads and writes come several
// times, and every one of them can fail), reading on after a short read.
void NewHeadThenCopy(File& original, File& replacement) {
  const std::string head = "HEAD";
  replacement.WriteAt(0, head.data(), head.size());
  const int64_t size = original.Size();
  int64_t at = 0;
  char buffer[64];
  while (at < size) {
    const size_t got = original.ReadAt(at, buffer, sizeof buffer);
    if (got == 0) throw IoError("Reached the end of the file.");
    replacement.WriteAt(static_cast<int64_t>(head.size()) + at, buffer, got);
    at += static_cast<int64_t>(got);
  }
}

std::string FaultName(FaultOp op) {
  switch (op) {
    case FaultOp::kOpenRead:
      return "open for reading";
    case FaultOp::kOpenWrite:
      return "open for writing";
    case FaultOp::kSize:
      return "size";
    case FaultOp::kRead:
      return "read";
    case FaultOp::kShortRead:
      return "short read";
    case FaultOp::kWrite:
      return "write";
    case FaultOp::kTruncate:
      return "truncate";
    case FaultOp::kCopy:
      return "copy";
    case FaultOp::kMove:
      return "move";
    case FaultOp::kDelete:
      return "delete";
    case FaultOp::kCreateNew:
      return "create new";
    case FaultOp::kFlush:
      return "flush";
    case FaultOp::kGetTime:
      return "get time";
    case FaultOp::kSetTime:
      return "set time";
    case FaultOp::kReplace:
      return "replace";
  }
  return "?";
}

const FaultOp kEveryFault[] = {FaultOp::kOpenRead, FaultOp::kOpenWrite, FaultOp::kSize,
                               FaultOp::kRead,     FaultOp::kShortRead, FaultOp::kWrite,
                               FaultOp::kTruncate, FaultOp::kCopy,      FaultOp::kMove,
                               FaultOp::kDelete,   FaultOp::kCreateNew, FaultOp::kFlush,
                               FaultOp::kGetTime,  FaultOp::kSetTime,   FaultOp::kReplace};

// Every call of a rewrite fails in turn, each at its first, second, ...
// occurrence, until a skip count passes them all: each failure leaves the
// file byte for byte, attribute and time as it was, nothing else in the
// folder, no file open, and the failure's own text in the error; a run the
// fault does not stop (a short read, read on) gives the whole new version.
TEST(RewriteFile, AnyFailingCallLeavesTheFileAsItWasAndNoNewFile) {
  const std::string old_bytes = SilentFrames(2) + MakeTrailer({"Old"});
  const MemoryFileSystem::Attributes attributes{false, true, false, false};  // hidden only
  std::set<FaultOp> stopped;  // the calls whose failure stopped a rewrite
  for (const bool keep : {false, true}) {
    ScopedKeepFileDates dates(keep);
    for (const FaultOp op : kEveryFault) {
      for (int skip = 0;; ++skip) {
        SCOPED_TRACE(FaultName(op) + " after " + std::to_string(skip) +
                     (keep ? ", keeping dates" : ""));
        MemoryFileSystem fs;
        fs.AddFile(kSong, old_bytes, attributes);
        const int64_t old_time = fs.ModifiedTimeOf(kSong);
        FaultyFileSystem faulty(fs);
        ScopedFileSystem scope(faulty);
        const std::string text = "Failed: " + FaultName(op) + ".";
        faulty.Inject({op, skip, /*partial=*/10, text});
        bool failed = false;
        try {
          RewriteFile(kSong, NewHeadThenCopy);
        } catch (const IoError& e) {
          failed = true;
          EXPECT_EQ(e.what(), text);
        }
        EXPECT_EQ(fs.OpenCount(), 0);
        EXPECT_EQ(Listing(fs), std::vector<std::string>{"song.mp3"});
        if (failed) {
          stopped.insert(op);
          EXPECT_EQ(fs.Bytes(kSong), old_bytes);
          EXPECT_EQ(AttributeBits(fs.AttributesOf(kSong)), AttributeBits(attributes));
          EXPECT_EQ(fs.ModifiedTimeOf(kSong), old_time);
        } else {
          EXPECT_EQ(fs.Bytes(kSong), "HEAD" + old_bytes);
        }
        if (!faulty.AllFired()) {
          EXPECT_FALSE(failed);
          break;
        }
        ASSERT_LT(skip, 100) << "the fault keeps firing";
      }
    }
  }
  // Each call the rewrite makes, once it failed, stopped it.
  EXPECT_EQ(stopped, (std::set<FaultOp>{FaultOp::kOpenRead, FaultOp::kSize, FaultOp::kRead,
                                        FaultOp::kWrite, FaultOp::kCreateNew, FaultOp::kFlush,
                                        FaultOp::kGetTime, FaultOp::kSetTime, FaultOp::kReplace}));
}

// The new file goes whatever write throws, and its exception passes
// through as it was thrown.
TEST(RewriteFile, AThrowFromTheWriterPassesThroughAndTheNewFileGoes) {
  MemoryFileSystem fs;
  fs.AddFile(kSong, "old");
  ScopedFileSystem scope(fs);
  try {
    RewriteFile(kSong, [](File&, File& replacement) {
      replacement.WriteAt(0, "half", 4);
      throw std::length_error("too long for the tag");
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "too long for the tag");
  }
  EXPECT_EQ(fs.Bytes(kSong), "old");
  EXPECT_EQ(Listing(fs), std::vector<std::string>{"song.mp3"});
  EXPECT_EQ(fs.OpenCount(), 0);
}

// When the new file cannot be deleted either, the user still hears of the
// failure that stopped the rewrite, not of the deletion.
TEST(RewriteFile, AFailingCleanUpDoesNotHideTheFirstError) {
  MemoryFileSystem fs;
  fs.AddFile(kSong, "old");
  FaultyFileSystem faulty(fs);
  ScopedFileSystem scope(faulty);
  faulty.Inject({FaultOp::kReplace, 0, 0, "The disk is full."});
  faulty.Inject({FaultOp::kDelete, 0, 0, "The device is not ready."});
  try {
    RewriteFile(kSong, NewHeadThenCopy);
    ADD_FAILURE() << "no exception";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "The disk is full.");
  }
  EXPECT_TRUE(faulty.AllFired());
  EXPECT_EQ(fs.Bytes(kSong), "old");
  // The new file stays, as the failed deletion left it.
  EXPECT_EQ(Listing(fs), (std::vector<std::string>{"song.mp3", "song.mp3.1.tmp"}));
}

// The new version takes the old one's place: its bytes, flushed, the old
// file's attributes with the archive bit (the file changed), and one new
// file made, flushed and put in place; no time calls without the switch.
TEST(RewriteFile, PutsTheNewVersionInPlaceKeepingTheAttributes) {
  MemoryFileSystem fs;
  fs.AddFile(kSong, "old bytes", {false, true, true, false});  // hidden, system
  fs.AddFile("C:\\Music\\other.mp3", "other");
  CountingFileSystem counting(fs);
  ScopedFileSystem scope(counting);
  RewriteFile(kSong, NewHeadThenCopy);
  EXPECT_EQ(fs.Bytes(kSong), "HEADold bytes");
  EXPECT_FALSE(fs.Unflushed(kSong));
  const MemoryFileSystem::Attributes after = fs.AttributesOf(kSong);
  EXPECT_TRUE(after.hidden);
  EXPECT_TRUE(after.system);
  EXPECT_TRUE(after.archive);
  EXPECT_FALSE(after.read_only);
  EXPECT_EQ(Listing(fs), (std::vector<std::string>{"other.mp3", "song.mp3"}));
  EXPECT_EQ(fs.Bytes("C:\\Music\\other.mp3"), "other");
  EXPECT_EQ(fs.OpenCount(), 0);
  EXPECT_EQ(counting.opens, 2);  // the file, and the new one
  EXPECT_EQ(counting.flushes, 1);
  EXPECT_EQ(counting.replaces, 1);
  EXPECT_EQ(counting.times, 0);
}

// The modification time: the old file's with the switch on, a new one with
// it off.
TEST(RewriteFile, KeepsTheModificationTimeOnlyWhenAskedTo) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping dates" : "not keeping dates");
    ScopedKeepFileDates dates(keep);
    MemoryFileSystem fs;
    fs.AddFile(kSong, "old");
    fs.AddFile("C:\\Music\\later.mp3", "");  // moves the clock on
    const int64_t old_time = fs.ModifiedTimeOf(kSong);
    ScopedFileSystem scope(fs);
    RewriteFile(kSong, NewHeadThenCopy);
    EXPECT_EQ(fs.Bytes(kSong), "HEADold");
    if (keep)
      EXPECT_EQ(fs.ModifiedTimeOf(kSong), old_time);
    else
      EXPECT_GT(fs.ModifiedTimeOf(kSong), fs.ModifiedTimeOf("C:\\Music\\later.mp3"));
  }
}

// A name left from an earlier rewrite that was cut off is never reused or
// touched: the next free one is taken; with all taken the rewrite fails.
TEST(RewriteFile, TakesTheNextFreeNameForTheNewFile) {
  MemoryFileSystem fs;
  fs.AddFile(kSong, "old");
  fs.AddFile("C:\\Music\\song.mp3.1.tmp", "left 1");
  fs.AddFile("C:\\Music\\song.mp3.2.tmp", "left 2");
  ScopedFileSystem scope(fs);
  std::vector<std::string> during;
  RewriteFile(kSong, [&](File& original, File& replacement) {
    NewHeadThenCopy(original, replacement);
    during = Listing(fs);
  });
  EXPECT_EQ(during, (std::vector<std::string>{"song.mp3", "song.mp3.1.tmp", "song.mp3.2.tmp",
                                              "song.mp3.3.tmp"}));
  EXPECT_EQ(fs.Bytes(kSong), "HEADold");
  EXPECT_EQ(fs.Bytes("C:\\Music\\song.mp3.1.tmp"), "left 1");
  EXPECT_EQ(fs.Bytes("C:\\Music\\song.mp3.2.tmp"), "left 2");
  EXPECT_FALSE(fs.FileExists("C:\\Music\\song.mp3.3.tmp"));

  for (int n = 3; n <= 100; ++n) fs.AddFile(kSong + ("." + std::to_string(n) + ".tmp"), "");
  const size_t before = Listing(fs).size();
  EXPECT_THROW(RewriteFile(kSong, NewHeadThenCopy), FileExistsError);
  EXPECT_EQ(fs.Bytes(kSong), "HEADold");
  EXPECT_EQ(Listing(fs).size(), before);
}

// A read-only file is not replaced: the rewrite fails as opening it for
// writing does, and the file and its folder stay as they were.
TEST(RewriteFile, RefusesAReadOnlyFile) {
  MemoryFileSystem fs;
  fs.AddFile(kSong, "old", {true, false, false, true});
  ScopedFileSystem scope(fs);
  try {
    RewriteFile(kSong, NewHeadThenCopy);
    ADD_FAILURE() << "no exception";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "Access is denied.");
  }
  EXPECT_EQ(fs.Bytes(kSong), "old");
  EXPECT_TRUE(fs.AttributesOf(kSong).read_only);
  EXPECT_EQ(Listing(fs), std::vector<std::string>{"song.mp3"});
}

// The memory binding refuses a replacement or a deletion while a file it
// concerns is open, as Windows does, so that a rewrite that forgot to close
// one fails here too.
TEST(MemoryFiles, ReplaceRefusesOpenFilesAndKeepsTheAttributes) {
  MemoryFileSystem fs;
  fs.AddFile(kSong, "old", {false, true, false, false});
  fs.AddFile("C:\\Music\\new.tmp", "new");
  {
    auto open = fs.Open(kSong, OpenMode::kRead);
    EXPECT_EQ(fs.Replace(kSong, "C:\\Music\\new.tmp").error,
              "The process cannot access the file because it is being used by another process.");
  }
  {
    auto open = fs.Open("C:\\Music\\new.tmp", OpenMode::kRead);
    EXPECT_FALSE(fs.Replace(kSong, "C:\\Music\\new.tmp").ok);
    EXPECT_FALSE(fs.Delete("C:\\Music\\new.tmp").ok);
  }
  EXPECT_EQ(fs.Bytes(kSong), "old");
  EXPECT_FALSE(fs.Replace(kSong, "C:\\Music\\missing.tmp").ok);
  EXPECT_FALSE(fs.Replace("C:\\Music\\missing.mp3", "C:\\Music\\new.tmp").ok);
  const int64_t new_time = fs.ModifiedTimeOf("C:\\Music\\new.tmp");
  EXPECT_TRUE(fs.Replace(kSong, "C:\\Music\\new.tmp").ok);
  EXPECT_EQ(fs.Bytes(kSong), "new");
  EXPECT_EQ(fs.ModifiedTimeOf(kSong), new_time);
  EXPECT_TRUE(fs.AttributesOf(kSong).hidden);
  EXPECT_TRUE(fs.AttributesOf(kSong).archive);
  EXPECT_FALSE(fs.FileExists("C:\\Music\\new.tmp"));
  EXPECT_THROW(fs.CreateNew(kSong), FileExistsError);
  EXPECT_EQ(fs.Bytes(kSong), "new");
}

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
// it the time moves on and no time call is made.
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
  };
  const Case cases[] = {
      {"write over a tag", tagged, true, false}, {"append a tag", audio, true, false},
      {"remove a tag", tagged, false, false},    {"failed write over a tag", tagged, true, true},
      {"failed append", audio, true, true},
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
        EXPECT_GT(fs.ModifiedTimeOf(kSong), old_time);
        EXPECT_EQ(counting.times, 0);
      }
    }
  }
}

}  // namespace
}  // namespace tarvolin
