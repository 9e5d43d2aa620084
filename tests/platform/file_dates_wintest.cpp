// The kept modification time on real files (under Wine in CI).
#include <gtest/gtest.h>

#include <string>

#include "platform/file_dates.h"
#include "platform/win32_file_system.h"
#include "tags/id3v1.h"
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

// The ID3v1 writer changes the file in place and puts its time back when
// asked to; without the switch a write over a tag reads the time once (to
// put it back should the write fail) and a removal makes no time call.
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
      EXPECT_EQ(WindowsFiles().Calls().times, keep ? 2u : write ? 1u : 0u);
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
