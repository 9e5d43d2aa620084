#include "tracklist/row_tags.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::MakeTrailer;
using testing::SilentFrames;

// An ID3v2.3 tag with ISO-8859-1 text frames (id, text).
std::string Id3v23(std::initializer_list<std::pair<std::string, std::string>> frames) {
  std::string body;
  for (const auto& [id, text] : frames) body += Id3v2TextFrame(3, id, text);
  return Id3v2Tag(3, body);
}

class RowTagsTest : public ::testing::Test {
 protected:
  RowTags Read(const std::string& bytes) {
    fs.AddFile("C:\\m\\f.mp3", bytes);
    return ReadRowTags(reader, "C:\\m\\f.mp3");
  }
  MemoryFileSystem fs;
  ScopedFileSystem scope{fs};
  TID3v2 reader;
};

TEST_F(RowTagsTest, TakesTheTagsByTheLoadersRule) {
  const std::string v1 = MakeTrailer({"V1 Title", "V1 Artist"});
  struct Case {
    const char* what;
    std::string file;
    std::string artist, title;
    RowTagSource source;
  } cases[] = {
      {"both tags: ID3v2 wins",
       Id3v23({{"TPE1", "V2 Artist"}, {"TIT2", "V2 Title"}}) + SilentFrames(2) + v1, "V2 Artist",
       "V2 Title", RowTagSource::kId3v2},
      {"ID3v2 without artist never falls back",
       Id3v23({{"TIT2", "Only Title"}}) + SilentFrames(2) + v1, "", "Only Title",
       RowTagSource::kId3v2},
      {"ID3v2 of an unknown version still counts as present",
       "ID3\x05" + std::string(6, '\0') + SilentFrames(2) + v1, "", "", RowTagSource::kId3v2},
      {"ID3v1 only, trimmed", SilentFrames(2) + v1, "V1 Artist", "V1 Title", RowTagSource::kId3v1},
      {"ID3v1 with empty texts", SilentFrames(2) + MakeTrailer({"", ""}), "", "",
       RowTagSource::kId3v1},
      {"no tag at all", SilentFrames(2), "", "", RowTagSource::kNone},
  };
  for (const Case& c : cases) {
    RowTags row = Read(c.file);
    EXPECT_EQ(row.artist, c.artist) << c.what;
    EXPECT_EQ(row.title, c.title) << c.what;
    EXPECT_EQ(row.source, c.source) << c.what;
  }
}

TEST_F(RowTagsTest, TheReaderServesOneFileAfterTheOther) {
  Read(Id3v23({{"TPE1", "First"}}) + SilentFrames(1));
  // The next file has no ID3v2: nothing of the first file's tag remains.
  RowTags row = Read(SilentFrames(1) + MakeTrailer({"T", "Second"}));
  EXPECT_EQ(row.artist, "Second");
  EXPECT_FALSE(reader.Present);
}

TEST_F(RowTagsTest, ShortFileHasNoTagsAndAnUnreadableTrailerFails) {
  const RowTags shorter = Read("short");  // too short for a trailer: none
  EXPECT_EQ(shorter.artist, "");
  EXPECT_EQ(shorter.title, "");
  EXPECT_EQ(shorter.source, RowTagSource::kNone);
  EXPECT_EQ(Read(Id3v23({{"TIT2", "Tiny"}})).title, "Tiny");  // under 128 bytes, never looked at

  FaultyFileSystem faulty(fs);
  ScopedFileSystem inner(faulty);
  // The second read of the file is the trailer's.
  faulty.Inject({FaultOp::kRead, 1, 0, "The device is not ready."});
  try {
    Read(SilentFrames(2) + MakeTrailer({"T", "A"}));
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "The device is not ready.");
  }
  EXPECT_TRUE(faulty.AllFired());
}

// A file that is there but cannot be opened (locked by another program, no
// permission) is an error, never a row without tags; it is opened once.
TEST_F(RowTagsTest, FileThatExistsButCannotBeOpenedFails) {
  fs.AddFile("C:\\m\\locked.mp3", SilentFrames(2) + MakeTrailer({"T", "A"}));
  FaultyFileSystem faulty(fs);
  CountingFileSystem counting(faulty);
  ScopedFileSystem inner(counting);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "The process cannot access the file."});
  try {
    ReadRowTags(reader, "C:\\m\\locked.mp3");
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "The process cannot access the file.");
  }
  EXPECT_EQ(counting.opens, 1);
  EXPECT_FALSE(reader.Present);
  EXPECT_EQ(fs.OpenCount(), 0);
}

// One opening serves both tags, and neither read changes the file's
// attributes.
TEST_F(RowTagsTest, OneOpeningPerFile) {
  CountingFileSystem counting(fs);
  ScopedFileSystem inner(counting);
  MemoryFileSystem::Attributes read_only;
  read_only.read_only = true;
  fs.AddFile("C:\\m\\v1.mp3", SilentFrames(20) + MakeTrailer({"T", "A"}), read_only);
  fs.AddFile("C:\\m\\v2.mp3", Id3v23({{"TPE1", "A"}}) + SilentFrames(20) + MakeTrailer({"T"}));

  EXPECT_EQ(ReadRowTags(reader, "C:\\m\\v1.mp3").artist, "A");
  EXPECT_EQ(counting.opens, 1);
  EXPECT_EQ(counting.reads, 3);  // the start, the end (an appended ID3v2 tag), the trailer
  EXPECT_EQ(counting.handle_queries + counting.attributes, 0);
  EXPECT_TRUE(fs.AttributesOf("C:\\m\\v1.mp3").read_only);
  EXPECT_FALSE(fs.AttributesOf("C:\\m\\v1.mp3").hidden);

  CountingFileSystem second(fs);
  ScopedFileSystem again(second);
  EXPECT_EQ(ReadRowTags(reader, "C:\\m\\v2.mp3").artist, "A");
  EXPECT_EQ(second.opens, 1);
  EXPECT_EQ(second.reads, 1);
  EXPECT_EQ(second.handle_queries + second.attributes, 0);
  EXPECT_EQ(fs.OpenCount(), 0);
}

TEST_F(RowTagsTest, MissingFileGivesNoTagsWithoutError) {
  Read(Id3v23({{"TPE1", "Earlier"}}));  // the reader held a tag before
  RowTags row = ReadRowTags(reader, "C:\\m\\gone.mp3");
  EXPECT_EQ(row.artist, "");
  EXPECT_EQ(row.title, "");
  EXPECT_EQ(row.source, RowTagSource::kNone);
  EXPECT_FALSE(reader.Present);
}

// A read through a file system the caller holds reads that one, not the
// program's.
TEST_F(RowTagsTest, ReadsThroughTheGivenFileSystem) {
  fs.AddFile("C:\\m\\f.mp3", SilentFrames(2) + MakeTrailer({"Program", "Program"}));
  MemoryFileSystem other;
  other.AddFile("C:\\m\\f.mp3", SilentFrames(2) + MakeTrailer({"Given", "Given"}));
  CountingFileSystem counting(other);
  EXPECT_EQ(ReadRowTags(reader, "C:\\m\\f.mp3", counting).title, "Given");
  EXPECT_EQ(counting.opens, 1);
  EXPECT_EQ(ReadRowTags(reader, "C:\\m\\gone.mp3", counting).source, RowTagSource::kNone);
  EXPECT_EQ(ReadRowTags(reader, "C:\\m\\f.mp3").title, "Program");
  EXPECT_EQ(fs.OpenCount() + other.OpenCount(), 0);
}

}  // namespace
}  // namespace tarvolin
