// The ID3v2 writer on real files through the Windows binding.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_dates.h"
#include "platform/file_journal.h"
#include "platform/forwarding_file_system.h"
#include "platform/win32_file_system.h"
#include "tags/id3v2.h"
#include "tags/id3v2_writer.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scoped_keep_file_dates.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::MakeTrailer;
using testing::ScopedKeepFileDates;
using testing::SilentFrames;
using testing::TempFolder;

// The bytes that follow the ID3v2 tag. Tests build them anew to compare with what a write left
// behind, so each call has to give the same bytes.
std::string AudioAndTrailer() {
  return SilentFrames(4) + MakeTrailer({.title = "v1 title", .artist = "v1 artist"});
}

// A tag of the version with a title, a picture-like frame of 5000 bytes and
// the padding given.
std::string TaggedFile(int version, size_t padding) {
  // The artist stands behind the picture, so reading it back means getting past the 5000 bytes
  // first. With no padding, a tag that needs more room has to push the audio back.
  return Id3v2TextTag(version,
                      {{"TIT2", 0, "Old title"},
                       {"APIC", 0, std::string(5000, '\xA5')},
                       {"TPE1", 0, "Old artist"}},
                      padding) +
         AudioAndTrailer();
}

// The names of the files and subfolders in the folder, hidden ones included, in the order the file
// system gives them. A caller that expects more than one name has to sort them.
std::vector<std::string> Names(const TempFolder& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir / "*").c_str(), &data);
  // An empty list fails the callers' comparisons, which expect at least song.mp3.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return names;
}

// If the attributes cannot be read, the zeroed structure gives a zero time, which differs from
// kOldTime.
FILETIME ModifiedTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

void SetModifiedTime(const std::string& path, FILETIME time) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // ASSERT_NE returns from the function it stands in, which is why this helper returns void.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The two null pointers leave the creation and access times as they are.
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

bool operator==(FILETIME a, FILETIME b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// 2001-01-01, long before any test runs.
constexpr FILETIME kOldTime{0xC89DC000, 0x01C07385};

TEST(Id3v2WriterOnDisk, InPlaceAndWithGrowthForBothVersions) {
  struct Case {
    int version;
    size_t padding;
    Id3v2WriteResult how;
  };
  // The new title is as long as the old one, 9 characters, so it frees no room. The five added
  // fields hold 9 + 4 + 1 + 4 + 11 = 29 characters besides their frame headers: well within 400
  // bytes of padding, impossible with none.
  for (Case c : {Case{3, 400, Id3v2WriteResult::kInPlace}, Case{4, 400, Id3v2WriteResult::kInPlace},
                 Case{3, 0, Id3v2WriteResult::kGrown}, Case{4, 0, Id3v2WriteResult::kGrown}}) {
    SCOPED_TRACE(::testing::Message() << c.version << " " << c.padding);
    TempFolder dir;
    const std::string before = TaggedFile(c.version, c.padding);
    const std::string path = dir.Write("song.mp3", before);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    Id3v2Edit edit;
    edit.title = "New title";
    edit.album = "New album";
    edit.year = "2024";
    edit.track = "5";
    edit.genre = "Jazz";
    edit.comment = "New comment";
    EXPECT_EQ(WriteId3v2Tag(path, edit), c.how);
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(path));
    EXPECT_EQ(tag.Version, c.version);
    EXPECT_EQ(tag.Title, "New title");
    // The edit leaves the artist unset, so the old frame has to survive.
    EXPECT_EQ(tag.Artist, "Old artist");
    EXPECT_EQ(tag.Album, "New album");
    EXPECT_EQ(tag.Year, "2024");
    EXPECT_EQ(tag.Track, 5);
    EXPECT_EQ(tag.Genre, "Jazz");
    EXPECT_EQ(tag.Comment, "New comment");
    const std::string after = TempFolder::Read(path);
    // TagSize has to count the header and the padding too, for the audio to start exactly there.
    // Comparing inside EXPECT_TRUE keeps a failure from printing the binary contents.
    EXPECT_TRUE(after.substr(tag.TagSize) == AudioAndTrailer());
    EXPECT_NE(after.find(std::string(5000, '\xA5')), std::string::npos);
    if (c.how == Id3v2WriteResult::kInPlace) {
      // The new frames take their room from the padding, so the audio does not move.
      EXPECT_EQ(after.size(), before.size());
    }
    // Nothing left beside it, and its attributes kept.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});

    EXPECT_TRUE(RemoveId3v2Tag(path));
    EXPECT_TRUE(TempFolder::Read(path) == AudioAndTrailer());
    EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
  }
}

TEST(Id3v2WriterOnDisk, FileWithoutTagGetsOne) {
  TempFolder dir;
  const std::string path = dir.Write("plain.mp3", AudioAndTrailer());
  Id3v2Edit edit;
  edit.artist = "Band";
  // There is no tag and so no padding in front of the audio: even a short artist makes the file
  // longer.
  EXPECT_EQ(WriteId3v2Tag(path, edit), Id3v2WriteResult::kGrown);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadId3v2Tag(path));
  EXPECT_EQ(tag.Version, 3);
  EXPECT_EQ(tag.Artist, "Band");
  EXPECT_TRUE(TempFolder::Read(path).substr(tag.TagSize) == AudioAndTrailer());
  // The same edit again needs no more room than the tag now has.
  EXPECT_EQ(WriteId3v2Tag(path, edit), Id3v2WriteResult::kInPlace);
}

TEST(Id3v2WriterOnDisk, KeepsTheModificationTimeWhenAsked) {
  for (bool keep : {true, false}) {
    // Padding of 400 leads to a write in place and 0 to a growing one; the date has to come out
    // right on both ways.
    for (size_t padding : {size_t{400}, size_t{0}}) {
      SCOPED_TRACE(::testing::Message() << "keep " << keep << " padding " << padding);
      ScopedKeepFileDates dates(keep);
      TempFolder dir;
      const std::string path = dir.Write("song.mp3", TaggedFile(3, padding));
      // This has to come after the file is written, which sets the time to now, and before the tag
      // is.
      SetModifiedTime(path, kOldTime);
      Id3v2Edit edit;
      edit.title = "New title";
      WriteId3v2Tag(path, edit);
      // With keep false the time has to have moved on. A start in 2001 makes that visible however
      // coarse the clock is.
      EXPECT_EQ(ModifiedTime(path) == kOldTime, keep);
    }
  }
}

TEST(Id3v2WriterOnDisk, FailuresNameTheirCauseAndLeaveTheFile) {
  TempFolder dir;
  const std::string before = TaggedFile(3, 400);
  const std::string path = dir.Write("song.mp3", before);
  Id3v2Edit edit;
  edit.title = "New title";
  try {
    WriteId3v2Tag(dir / "missing.mp3", edit);
    ADD_FAILURE() << "written";
  } catch (const IoError& e) {
    // A missing file gives the system's own text, unlike the longer message expected below for a
    // file in use.
    EXPECT_EQ(std::string(e.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
  // Another program holds the file open without sharing it, or writes to
  // it: refused, in place and growing, with a message that names the file.
  const std::string held_text =
      "The tag of " + path +
      " was not written: another program has the file open for writing (or keeps others from "
      "writing to it). Close it there and try again.";
  for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE}}) {
    // The reader shares nothing, so its handle is what shuts the writer out. The handle with write
    // access shares both reading and writing, so there the refusal has to come from the writer's
    // own opening, which must not accept another writer.
    const DWORD share = access == GENERIC_READ ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE held = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Titles of 10 and 2010 characters: the first fits into the 400 bytes of padding, the second
    // does not.
    for (size_t grow : {size_t{0}, size_t{2000}}) {
      edit.title = std::string(10 + grow, 't');
      try {
        WriteId3v2Tag(path, edit);
        ADD_FAILURE() << "written";
      } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), held_text);
      }
      try {
        RemoveId3v2Tag(path);
        ADD_FAILURE() << "removed";
      } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), held_text);
      }
    }
    // The file is read again after the loop, which a handle that shares nothing would prevent.
    CloseHandle(held);
  }
  EXPECT_TRUE(TempFolder::Read(path) == before);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
  // A player that reads it, sharing writing, is no obstacle.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // 3000 characters exceed the 400 bytes of padding, so the open reader is tried against a write
  // that moves the audio.
  edit.title = std::string(3000, 'g');
  EXPECT_EQ(WriteId3v2Tag(path, edit), Id3v2WriteResult::kGrown);
  CloseHandle(held);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
  dir.Write("song.mp3", before);

  // A refused tag: the file as it was.
  std::string unknown = before;
  // Byte 3, right after "ID3", is the major version.
  unknown[3] = '\x05';  // version 2.5
  dir.Write("song.mp3", unknown);
  EXPECT_THROW(WriteId3v2Tag(path, edit), UnwritableTagError);
  EXPECT_TRUE(TempFolder::Read(path) == unknown);
}

// The identity a record keeps is the file's own: the same through every
// opening and through a hard link, another file's differs.
TEST(Id3v2WriterOnDisk, IdentityIsTheFilesOwn) {
  TempFolder dir;
  // A folder of its own: other test programs write records at the same time.
  SetRecoveryFolder(dir / "recovery");
  const std::string path = dir.Write("song.mp3", TaggedFile(3, 0));
  // The same contents as song.mp3, so an identity derived from the bytes would not tell the two
  // apart.
  const std::string other = dir.Write("other.mp3", TaggedFile(3, 0));
  // The opened file is a temporary, closed at the end of this statement, so it cannot get in the
  // way of the openings that follow.
  const FileIdentity id = WindowsFiles().Open(path, OpenMode::kRead)->Identity();
  EXPECT_EQ(WindowsFiles().Open(path, OpenMode::kEdit)->Identity(), id);
  EXPECT_FALSE(WindowsFiles().Open(other, OpenMode::kRead)->Identity() == id);
  ASSERT_TRUE(CreateHardLinkA((dir / "link.mp3").c_str(), path.c_str(), nullptr));
  EXPECT_EQ(WindowsFiles().Open(dir / "link.mp3", OpenMode::kRead)->Identity(), id);
  // A growing write keeps it; the record is gone afterwards.
  Id3v2Edit edit;
  edit.title = std::string(4000, 'x');
  EXPECT_EQ(WriteId3v2Tag(path, edit), Id3v2WriteResult::kGrown);
  EXPECT_EQ(WindowsFiles().Open(path, OpenMode::kRead)->Identity(), id);
  // The link shows the new bytes only if the write changed the file itself. Putting a new file
  // under the old name would leave the link with the old contents.
  EXPECT_TRUE(TempFolder::Read(dir / "link.mp3") == TempFolder::Read(path));
  std::vector<std::string> records;
  WindowsFiles().List(RecoveryFolder() + "\\*.rec",
                      [&](const FolderEntry& e) { records.push_back(e.name); });
  EXPECT_EQ(records, std::vector<std::string>{});
  EXPECT_TRUE(WindowsFiles().FolderExists(dir / "recovery"));
  SetRecoveryFolder("");
}

// Stops a write as a kill would, at the file's first write after half of
// its bytes: an exception that is no IoError passes the writer's clean-up
// by, so that the record stays as a stopped process leaves it.
struct Stop {};
// Only the file at the given path is wrapped. Others, such as the recovery record, are written
// through the inner file system undisturbed, or there would be no complete record to recover from.
// The inner file system is not owned and has to outlive this one.
class StoppingFileSystem : public ForwardingFileSystem {
 public:
  StoppingFileSystem(FileSystem& inner, std::string path)
      : ForwardingFileSystem(inner), path_(std::move(path)) {}
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    auto file = inner_.Open(path, mode);
    if (path != path_) return file;
    return std::make_unique<Stopping>(std::move(file));
  }

 private:
  // Forwards everything but WriteAt, so sizes, reads, dates and the identity are those of the real
  // file.
  class Stopping : public File {
   public:
    explicit Stopping(std::unique_ptr<File> inner) : inner_(std::move(inner)) {}
    int64_t Size() override { return inner_->Size(); }
    size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
      return inner_->ReadAt(offset, buffer, n);
    }
    int64_t ReadTail(void* buffer, size_t n) override { return inner_->ReadTail(buffer, n); }
    void WriteAt(int64_t offset, const void* buffer, size_t n) override {
      // A write of 3000 bytes puts down the first 1500 and then throws.
      inner_->WriteAt(offset, buffer, n / 2);
      throw Stop{};
    }
    void Truncate(int64_t size) override { inner_->Truncate(size); }
    uint32_t Attributes() override { return inner_->Attributes(); }
    void Flush() override { inner_->Flush(); }
    int64_t ModifiedTime() override { return inner_->ModifiedTime(); }
    void SetModifiedTime(int64_t time) override { inner_->SetModifiedTime(time); }
    FileIdentity Identity() override { return inner_->Identity(); }

   private:
    std::unique_ptr<File> inner_;
  };
  std::string path_;
};

// A write stopped half-way on disk leaves its record; the start-up's
// recovery puts the old bytes back through the real binding and names the
// file once.
TEST(Id3v2WriterOnDisk, AStoppedWriteIsPutBackByTheRecovery) {
  for (size_t padding : {size_t{400}, size_t{0}}) {
    SCOPED_TRACE(padding);
    TempFolder dir;
    SetRecoveryFolder(dir / "recovery");
    const std::string before = TaggedFile(3, padding);
    const std::string path = dir.Write("song.mp3", before);
    Id3v2Edit edit;
    // 20 characters fit into the padding of 400; 3000 without padding make the file grow. So the
    // stop hits a write in place in one round and a growing one in the other.
    edit.title = std::string(padding ? 20 : 3000, 'n');
    {
      // The block ends before the recovery runs: with this file system still in force, the first
      // write that puts old bytes back would throw Stop as well.
      StoppingFileSystem stopping(WindowsFiles(), path);
      ScopedFileSystem scope(stopping);
      EXPECT_THROW(WriteId3v2Tag(path, edit), Stop);
    }
    // Makes sure that the half write did damage; otherwise the comparison after the recovery would
    // prove nothing.
    EXPECT_FALSE(TempFolder::Read(path) == before);
    const std::vector<RecoveryOutcome> outcomes = RecoverInterruptedWrites();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, RecoveryOutcome::Kind::kRestored);
    EXPECT_TRUE(TempFolder::Read(path) == before);
    EXPECT_EQ(RecoveryMessage(outcomes),
              "Tarvolin was stopped while it was writing the tags of these files; each has been "
              "put back as it was before that write:\r" +
                  path);
    // The recovery folder lies inside the test's folder and stays there, so two names are
    // expected, sorted because the listing's order is not fixed.
    std::vector<std::string> names = Names(dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"recovery", "song.mp3"}));
    // The first recovery used up the record, so a second one finds nothing to do and the file is
    // not reported again.
    EXPECT_TRUE(RecoverInterruptedWrites().empty());
    SetRecoveryFolder("");
  }
}

}  // namespace
}  // namespace tarvolin
