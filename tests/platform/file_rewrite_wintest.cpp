// The safe rewrite and the kept modification time on real files (under Wine
// in CI): contents, attributes and times as the user sees them afterwards,
// and no new file left in the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/file_rewrite.h"
#include "platform/win32_file_system.h"
#include "tags/id3v1.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scoped_keep_file_dates.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::ScopedKeepFileDates;
using testing::SilentFrames;
using testing::TempFolder;

// 1 January 2001, as a FILETIME: a time no test run makes by itself.
constexpr int64_t kOldTime = 126'227'808'000'000'000;

int64_t ModifiedTimeOf(const std::string& path) {
  return WindowsFiles().Open(path, OpenMode::kRead)->ModifiedTime();
}

void SetModifiedTimeOf(const std::string& path, int64_t time) {
  WindowsFiles().Open(path, OpenMode::kReadWrite)->SetModifiedTime(time);
}

int64_t Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) |
                              now.dwLowDateTime);
}

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  WindowsFiles().List(folder + "\\*", [&](const FolderEntry& e) {
    if (e.name != "." && e.name != "..") names.push_back(e.name);
  });
  std::sort(names.begin(), names.end());
  return names;
}

void NewHeadThenCopy(File& original, File& replacement) {
  std::string bytes(static_cast<size_t>(original.Size()), '\0');
  bytes.resize(original.ReadAt(0, bytes.data(), bytes.size()));
  replacement.WriteAt(0, "HEAD", 4);
  replacement.WriteAt(4, bytes.data(), bytes.size());
}

// The calls the binding adds: a new file only where none is, a flush, and
// a modification time read and given through the handle, which closing it
// keeps.
TEST(Win32Files, CreatesNewFilesOnlyAndReadsAndSetsTheModificationTime) {
  TempFolder dir;
  const std::string path = dir.Write("a.mp3", "old");
  try {
    WindowsFiles().CreateNew(path);
    FAIL() << "a taken name was created";
  } catch (const FileExistsError& e) {
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_FILE_EXISTS));
  }
  EXPECT_EQ(TempFolder::Read(path), "old");
  {
    auto file = WindowsFiles().CreateNew(dir / "b.tmp");
    file->WriteAt(0, "newer", 5);
    file->Flush();
    EXPECT_GE(file->ModifiedTime(), Now() - 20'000'000);  // file times may be coarser
    file->SetModifiedTime(kOldTime);
    EXPECT_EQ(file->ModifiedTime(), kOldTime);
  }
  EXPECT_EQ(TempFolder::Read(dir / "b.tmp"), "newer");
  EXPECT_EQ(ModifiedTimeOf(dir / "b.tmp"), kOldTime);
  EXPECT_THROW(WindowsFiles().CreateNew(dir / "missing\\c.tmp"), IoError);
}

// A replacement fails with the system's text, changing nothing, while
// either file is open (the reason the rewrite closes both first) or when
// either is missing; then it takes the old file's place.
TEST(Win32Files, ReplacesOnlyClosedFilesThatExist) {
  TempFolder dir;
  const std::string path = dir.Write("song.mp3", "old");
  const std::string replacement = dir.Write("song.mp3.1.tmp", "new");
  // Held by another program: Windows and Wine give different reasons.
  for (const std::string& held : {path, replacement}) {
    auto open = WindowsFiles().Open(held, OpenMode::kRead);
    const FileOpResult result = WindowsFiles().Replace(path, replacement);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error == SystemErrorText(ERROR_SHARING_VIOLATION) ||
                result.error == SystemErrorText(ERROR_ACCESS_DENIED))
        << result.error;
  }
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"song.mp3", "song.mp3.1.tmp"}));
  EXPECT_FALSE(WindowsFiles().Replace(dir / "missing.mp3", replacement).ok);
  const FileOpResult missing = WindowsFiles().Replace(path, dir / "missing.tmp");
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_EQ(TempFolder::Read(path), "old");
  EXPECT_EQ(TempFolder::Read(replacement), "new");
  EXPECT_TRUE(WindowsFiles().Replace(path, replacement).ok);
  EXPECT_EQ(TempFolder::Read(path), "new");
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"song.mp3"});
}

// The new version replaces the old one and the file keeps its attributes,
// with the archive bit set (it changed); the folder holds nothing else.
// The binding gives the new file the attributes before it takes the old
// one's place, at one attribute call more for a file that has more than
// the archive bit.
TEST(RewriteFileOnDisk, ReplacesTheContentsKeepingTheAttributes) {
  struct Case {
    DWORD before;
    DWORD after;
    uint64_t attribute_calls;
  };
  const Case cases[] = {
      {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE, 1},
      {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE, 1},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 2},
      {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 2},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TempFolder dir;
    const std::string old_bytes = SilentFrames(3) + MakeTrailer({"Old"});
    const std::string path = dir.Write("song.mp3", old_bytes);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.before));
    WindowsFiles().Calls().Reset();
    RewriteFile(path, NewHeadThenCopy);
    const FileCallCounts& calls = WindowsFiles().Calls();
    EXPECT_EQ(calls.open, 2u);
    EXPECT_EQ(calls.close, 2u);
    EXPECT_EQ(calls.flush, 1u);
    EXPECT_EQ(calls.replace, 1u);
    EXPECT_EQ(calls.times, 0u);
    EXPECT_EQ(calls.attributes, c.attribute_calls);
    EXPECT_EQ(TempFolder::Read(path), "HEAD" + old_bytes);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), c.after);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"song.mp3"});
  }
}

TEST(RewriteFileOnDisk, KeepsTheModificationTimeOnlyWhenAskedTo) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping dates" : "not keeping dates");
    ScopedKeepFileDates dates(keep);
    TempFolder dir;
    const std::string path = dir.Write("song.mp3", "old");
    SetModifiedTimeOf(path, kOldTime);
    const int64_t started = Now();
    RewriteFile(path, NewHeadThenCopy);
    EXPECT_EQ(TempFolder::Read(path), "HEADold");
    if (keep)
      EXPECT_EQ(ModifiedTimeOf(path), kOldTime);
    else
      EXPECT_GE(ModifiedTimeOf(path), started - 20'000'000);  // file times may be coarser
  }
}

// A read-only file is refused as the in-place writer refuses it where the
// system does: the replacement fails with the system's text, and the file,
// its attributes and its folder stay as they were.
TEST(RewriteFileOnDisk, RefusesAReadOnlyFile) {
  TempFolder dir;
  const std::string path = dir.Write("song.mp3", "old");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  try {
    RewriteFile(path, NewHeadThenCopy);
    FAIL() << "a read-only file was replaced";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(TempFolder::Read(path), "old");
  EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"song.mp3"});
}

TEST(RewriteFileOnDisk, WorksInAFolderAndOnAFileWithACyrillicName) {
  ScopedKeepFileDates dates(true);
  TempFolder dir;
  const std::string path = dir.Write("Музыка\\песня.mp3", "старые байты");
  SetModifiedTimeOf(path, kOldTime);
  RewriteFile(path, NewHeadThenCopy);
  EXPECT_EQ(TempFolder::Read(path), "HEADстарые байты");
  EXPECT_EQ(ModifiedTimeOf(path), kOldTime);
  EXPECT_EQ(Listing(dir / "Музыка"), std::vector<std::string>{"песня.mp3"});
}

// Failures injected over real files: each leaves the file as it was,
// nothing new in the folder, every handle closed, and its text in the error.
TEST(RewriteFileOnDisk, InjectedFailuresLeaveTheFileAndNoNewFile) {
  ScopedKeepFileDates dates(true);
  for (const FaultOp op :
       {FaultOp::kOpenRead, FaultOp::kCreateNew, FaultOp::kRead, FaultOp::kWrite, FaultOp::kFlush,
        FaultOp::kGetTime, FaultOp::kSetTime, FaultOp::kReplace}) {
    SCOPED_TRACE(static_cast<int>(op));
    TempFolder dir;
    const std::string path = dir.Write("song.mp3", "old bytes");
    SetModifiedTimeOf(path, kOldTime);
    FaultyFileSystem faulty(WindowsFiles());
    ScopedFileSystem scope(faulty);
    faulty.Inject({op, 0, 2, "The disk is full."});
    try {
      RewriteFile(path, NewHeadThenCopy);
      FAIL() << "no failure";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), "The disk is full.");
    }
    EXPECT_EQ(TempFolder::Read(path), "old bytes");
    EXPECT_EQ(ModifiedTimeOf(path), kOldTime);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"song.mp3"});
    // Closed on every path: the file can be deleted now.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
  }
}

// The ID3v1 writer changes the file in place and puts its time back when
// asked to; without the switch it makes no time call.
TEST(KeptModifiedTimeOnDisk, TheId3v1WriterKeepsTheTimeWhenAskedTo) {
  const TrailerFill fill = [](Trailer& t, bool) {
    FillTagId(t);
    FillTagField(t, kTitleField, "New");
  };
  for (const bool keep : {false, true}) {
    for (const bool write : {true, false}) {
      SCOPED_TRACE(std::string(keep ? "keeping dates, " : "") + (write ? "write" : "remove"));
      ScopedKeepFileDates dates(keep);
      TempFolder dir;
      const std::string before = SilentFrames(2) + MakeTrailer({"Old"});
      const std::string path = dir.Write("song.mp3", before);
      SetModifiedTimeOf(path, kOldTime);
      WindowsFiles().Calls().Reset();
      EXPECT_TRUE(ReplaceId3v1Trailer(path, write, fill));
      EXPECT_EQ(WindowsFiles().Calls().times, keep ? 2u : 0u);
      EXPECT_NE(TempFolder::Read(path), before);
      if (keep)
        EXPECT_EQ(ModifiedTimeOf(path), kOldTime);
      else
        EXPECT_NE(ModifiedTimeOf(path), kOldTime);
    }
  }
}

}  // namespace
}  // namespace tarvolin
