// The tag writer's run without its window, over files in memory: the
// trailer each file gets from the fields, the genre box's selection as the
// run copies it, titles from file names, the ID3v2 edit of the same fields
// and the ID3v2 tags a run writes or removes, and failures that lose
// nothing.
#include "tags/tag_writer_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2.h"
#include "tags/tag_code_page_check.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"
#include "tests/tags/tag_writer_fixture.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::TrailerText;

// Three frames of silence; the last audio byte is 3, a genre ("Disco") if an
// untagged file's last byte were ever taken for one.
const std::string kAudio = testing::SilentFrames(3);

const TrailerText kOldTag{"Old Title", "Old Artist", "Old Album", "1999", "Old comment", 7, 5};

std::string Tagged(const TrailerText& t = kOldTag) { return kAudio + MakeTrailer(t); }

Id3v1Record TagOf(const std::string& bytes) {
  if (bytes.size() < kTrailerSize) return {};
  return ParseId3v1Trailer(reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size() -
                           kTrailerSize);
}

std::string Blank(size_t n) { return std::string(n, ' '); }

// A run as the page reports it: the files it wrote, and the page's message
// for the files that failed (empty when none did).
struct RunReport {
  int written = 0;
  std::string message;
};
RunReport RunAndReport(const std::vector<std::string>& paths, const TagWriterFields& fields) {
  int handled = 0;
  const TagRunResult result = WriteTagsInList(paths, fields, [&] { ++handled; });
  EXPECT_EQ(handled, static_cast<int>(paths.size()));  // every file is done or failed
  RunReport report{result.written, ""};
  if (!result.failures.empty())
    report.message = TagWriterFailureText(fields.write, result, paths.size());
  return report;
}

// The genre box as the page fills it, with one entry chosen.
GenreList GenreBoxAt(int index) {
  GenreList box;
  FillGenreBox(box);
  box.SetItemIndex(index);
  return box;
}

// A few listed files in memory and the runs over them.
class TagWriterRunTest : public ::testing::Test {
 protected:
  // Writes a file and lists it.
  std::string List(const std::string& name, const std::string& bytes) {
    const std::string path = "C:\\Music\\" + name;
    memory.AddFile(path, bytes);
    paths.push_back(path);
    return path;
  }
  // A whole run that is to succeed; the number of files it got through.
  int Run() {
    int done = 0;
    EXPECT_TRUE(WriteTagsInList(paths, fields, [&] { ++done; }).failures.empty());
    return done;
  }
  std::string Read(const std::string& path) const { return memory.Bytes(path); }

  MemoryFileSystem memory;
  ScopedFileSystem files{memory};
  std::vector<std::string> paths;
  TagWriterFields fields;  // write mode, nothing ticked
};

TEST_F(TagWriterRunTest, ClearModeCutsTheTagAndLeavesAnUntaggedFileAlone) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  fields.write = false;
  fields.title = "Not written";
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Read(tagged), kAudio);  // 128 bytes shorter
  EXPECT_EQ(Read(untagged), kAudio);
}

TEST_F(TagWriterRunTest, GenreOnlyKeepsTheTextsOfTaggedFilesAndBlanksUntaggedOnes) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  GenreList box;
  FillGenreBox(box);
  SelectGenreInBox(box, 17);
  ASSERT_EQ(box.Item(box.ItemIndex()), "Rock");
  fields.genre = CopyGenreSelection(box);

  // Each file opened once, its last 128 bytes read once, one write; the
  // paths are not tested for existence first.
  CountingFileSystem counting(memory);
  ScopedFileSystem scope(counting);
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(counting.opens, 2);
  EXPECT_EQ(counting.reads, 2);
  EXPECT_EQ(counting.writes, 2);
  EXPECT_EQ(counting.exists + counting.entry_sizes + counting.attributes + counting.sizes, 0);

  TrailerText rock = kOldTag;
  rock.genre = 17;
  EXPECT_EQ(Read(tagged), Tagged(rock));  // track 7 kept too
  EXPECT_EQ(Read(untagged), kAudio + MakeTrailer({.genre = 17}));
}

TEST_F(TagWriterRunTest, EveryFieldSetWritesTheSameTrailerIntoEveryFile) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  fields.title = "New Title";
  fields.artist = "Artist of exactly thirty chars";
  fields.album = "An Album";
  fields.year = "2001";
  fields.comment = "Comment";
  GenreList box;
  FillGenreBox(box);
  SelectGenreInBox(box, 147);
  fields.genre = CopyGenreSelection(box);
  Run();
  const std::string expected = MakeTrailer(
      {"New Title", "Artist of exactly thirty chars", "An Album", "2001", "Comment", -1, 147});
  EXPECT_EQ(Read(tagged), kAudio + expected);
  EXPECT_EQ(Read(untagged), kAudio + expected);
}

// The fields, and a title taken from a file name, go in the tag code page;
// the other fields of a tagged file keep their bytes as they were.
TEST_F(TagWriterRunTest, TextsAreWrittenInTheTagCodePage) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  testing::ScopedTagCodePage scope(1251);
  const std::string kino = "\xCA\xE8\xED\xEE", blood = "\xEA\xF0\xEE\xE2\xE8";
  TrailerText legacy = kOldTag;
  legacy.album = "\xC0\xEB\xFC\xE1\xEE\xEC";  // an album in 1251 bytes, kept
  const std::string tagged =
      List(TextFromUtf16(u"\u041A\u0438\u043D\u043E - \u043A\u0440\u043E\u0432\u0438.mp3"),
           Tagged(legacy));
  fields.artist = TextFromUtf16(u"\u041A\u0438\u043D\u043E");
  fields.comment = TextFromUtf16(u"Bj\u00F6rk \u65E5");  // neither in 1251
  fields.title_from_file_name = true;
  EXPECT_EQ(Run(), 1);
  TrailerText expected = legacy;
  expected.title = blood;
  expected.artist = kino;
  expected.comment = "Bj?rk ?";
  expected.track = -1;  // a ticked comment takes bytes 125 and 126
  EXPECT_EQ(Read(tagged), kAudio + MakeTrailer(expected));
  const Id3v1Record tag = TagOf(Read(tagged));
  EXPECT_EQ(TrimTagText(tag.Artist), *fields.artist);
  EXPECT_EQ(TrimTagText(tag.Album), TextFromUtf16(u"\u0410\u043B\u044C\u0431\u043E\u043C"));
}

TEST_F(TagWriterRunTest, GenreWithoutANameSelected) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  struct Case {
    const char* what;
    int item_index;
    uint8_t tagged_genre, untagged_genre;
  } cases[] = {
      {"the empty entry", 0, 255, 255},
      // A tagged file keeps its genre; an untagged one never takes its last
      // audio byte (3) for one.
      {"no entry", -1, 5, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memory.AddFile(tagged, Tagged());
    memory.AddFile(untagged, kAudio);
    fields.genre = CopyGenreSelection(GenreBoxAt(c.item_index));
    Run();
    EXPECT_EQ(TagOf(Read(tagged)).Genre, c.tagged_genre);
    const std::string written = Read(untagged);
    EXPECT_EQ(static_cast<uint8_t>(written.back()), c.untagged_genre);
    EXPECT_EQ(written.substr(0, kAudio.size()), kAudio);
  }
}

// The copy reads as the box it was taken from, whatever is chosen there.
TEST(CopyGenreSelection, GivesTheGenreByteOfTheOriginal) {
  for (const bool sorted : {false, true}) {
    GenreList box;
    box.SetSorted(sorted);
    FillGenreBox(box);
    for (int index = -1; index < box.Count(); ++index) {
      SCOPED_TRACE(::testing::Message() << "sorted " << sorted << ", entry " << index);
      box.SetItemIndex(index);
      const GenreList copy = CopyGenreSelection(box);
      EXPECT_EQ(copy.Count(), index < 0 ? 0 : index == 0 ? 1 : 2);
      for (const uint8_t in_place : {uint8_t{42}, kNoGenre})
        EXPECT_EQ(GenreByteFromBox(copy, in_place), GenreByteFromBox(box, in_place));
    }
  }
}

TEST_F(TagWriterRunTest, ASetTitleThatIsEmptyBlanksTheTitle) {
  const std::string tagged = List("tagged.mp3", Tagged());
  fields.title = "";
  Run();
  const Id3v1Record tag = TagOf(Read(tagged));
  EXPECT_EQ(tag.Title, Blank(30));
  EXPECT_EQ(tag.Artist, TagOf(Tagged()).Artist);
}

TEST_F(TagWriterRunTest, ASetCommentTakesTheTrackNumberAnUnsetOneKeepsIt) {
  const std::string path = List("tagged.mp3", Tagged());
  struct Case {
    const char* what;
    bool comment_set;  // else the artist is set
    std::string comment;
    uint8_t track;
  } cases[] = {
      {"comment", true, "New comment" + Blank(19), 0},
      {"artist", false, TagOf(Tagged()).Comment, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memory.AddFile(path, Tagged());
    fields = {};
    if (c.comment_set)
      fields.comment = "New comment";
    else
      fields.artist = "";
    Run();
    const Id3v1Record tag = TagOf(Read(path));
    EXPECT_EQ(tag.Comment, c.comment);
    EXPECT_EQ(tag.Track, c.track);
  }
}

TEST_F(TagWriterRunTest, TitlesFromFileNames) {
  const std::string long_title = "A Title Longer Than Thirty Characters";
  struct Case {
    const char* name;
    bool tagged;
    std::string title;  // the 30 bytes of the field afterwards
  } cases[] = {
      {"Band - Song.mp3", true, "Song" + Blank(26)},
      {"Band-Song.mp3", false, "Song" + Blank(26)},
      {"Band - Live - Song.mp3", true, "Song" + Blank(26)},
      {"Some-Band\\Song.mp3", true, "Band\\Song" + Blank(21)},
      {"Band -.mp3", true, "Old Title" + Blank(21)},  // an empty title keeps the old one
      {"Other -.mp3", false, Blank(30)},              // ... or leaves it blank
      {"07 Song.mp3", false, "Song" + Blank(26)},
      {"07.Song.mp3", true, "Song" + Blank(26)},
      {"1st Song.mp3", true, "t Song" + Blank(24)},
      {"Song.mp3", false, "Song" + Blank(26)},
      {"07.mp3", true, "Old Title" + Blank(21)},
      {"08.mp3", false, Blank(30)},
      {"09 A Title Longer Than Thirty Characters.mp3", true, long_title.substr(0, 30)},
  };
  // The folder's path has no "-", so that the titles come from the names.
  for (const Case& c : cases) List(c.name, c.tagged ? Tagged() : kAudio);
  fields.title_from_file_name = true;
  fields.artist = "Artist";
  Run();
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string bytes = Read(paths[i]);
    const Id3v1Record tag = TagOf(bytes);
    EXPECT_EQ(tag.Title, cases[i].title);
    // The fields after the title are the run's, never the title's overflow.
    EXPECT_EQ(tag.Artist, "Artist" + Blank(24));
    EXPECT_EQ(tag.Album, cases[i].tagged ? TagOf(Tagged()).Album : Blank(30));
    EXPECT_EQ(bytes.substr(0, kAudio.size()), kAudio);
  }
}

// A failing file does not stop the run: the files before and after it are
// written, it is left as it was, and the message names it, its reason and
// how many files were written.
TEST_F(TagWriterRunTest, AMissingFileIsPassedOverAndTheLaterFilesAreWritten) {
  for (const char* name : {"1.mp3", "2.mp3"}) List(name, kAudio);
  paths.push_back("C:\\Music\\3.mp3");  // listed, not there
  List("4.mp3", Tagged());
  fields.artist = "Someone";
  CountingFileSystem counting(memory);
  ScopedFileSystem scope(counting);
  int handled = 0;
  const TagRunResult result = WriteTagsInList(paths, fields, [&] { ++handled; });
  EXPECT_EQ(handled, 4);
  EXPECT_EQ(result.written, 3);
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_EQ(result.failures[0].path, paths[2]);
  EXPECT_EQ(result.failures[0].step, TagRunStep::kFile);
  EXPECT_EQ(TagWriterFailureText(true, result, paths.size()),
            "Can not write the tag of C:\\Music\\3.mp3:\r"
            "The system cannot find the file specified.\r"
            "3 of 4 file(s) were written; 1 could not be.");
  EXPECT_EQ(counting.opens, 4);
  EXPECT_EQ(Read(paths[0]), kAudio + MakeTrailer({.artist = "Someone"}));
  TrailerText someone = kOldTag;
  someone.artist = "Someone";
  EXPECT_EQ(Read(paths[3]), Tagged(someone));
}

// The message names every failed file with its own reason and step, in list
// order, up to kFailuresNamed of them; the rest are counted.
TEST(TagWriterFailureText, NamesEveryFailedFileAndCountsTheWritten) {
  TagRunResult one{0, {{"C:\\a.mp3", "Disk full", TagRunStep::kFile}}};
  EXPECT_EQ(TagWriterFailureText(true, one, 1),
            "Can not write the tag of C:\\a.mp3:\rDisk full\r0 of 1 file(s) were written; 1 "
            "could not be.");
  TagRunResult three{12,
                     {{"C:\\b.mp3", "Access is denied.", TagRunStep::kFile},
                      {"C:\\c.mp3", "Access is denied.", TagRunStep::kId3v2},
                      {"C:\\d.mp3", "Disk full.", TagRunStep::kId3v1AfterId3v2}}};
  EXPECT_EQ(TagWriterFailureText(false, three, 20),
            "Can not clear the tag of C:\\b.mp3:\rAccess is denied.\r"
            "Can not remove the ID3v2 tag of C:\\c.mp3:\rAccess is denied.\r"
            "Neither of its tags was changed.\r"
            "Can not clear the ID3v1 tag of C:\\d.mp3:\rDisk full.\r"
            "Its ID3v2 tag was removed; its ID3v1 tag is as it was.\r"
            "12 of 20 file(s) were cleared; 3 could not be.");
  EXPECT_EQ(TagWriterFailureText(true, three, 20),
            "Can not write the tag of C:\\b.mp3:\rAccess is denied.\r"
            "Can not write the ID3v2 tag of C:\\c.mp3:\rAccess is denied.\r"
            "Neither of its tags was changed.\r"
            "Can not write the ID3v1 tag of C:\\d.mp3:\rDisk full.\r"
            "Its ID3v2 tag was written; its ID3v1 tag is as it was.\r"
            "12 of 20 file(s) were written; 3 could not be.");
  // A whole missing folder: the first ones named, the others counted.
  TagRunResult many;
  for (size_t i = 0; i < kFailuresNamed + 3; ++i)
    many.failures.push_back({"C:\\gone\\" + std::to_string(i) + ".mp3", "Gone", TagRunStep::kFile});
  const std::string text = TagWriterFailureText(true, many, kFailuresNamed + 3);
  for (size_t i = 0; i < kFailuresNamed + 3; ++i)
    EXPECT_EQ(text.find("gone\\" + std::to_string(i) + ".mp3:") != std::string::npos,
              i < kFailuresNamed)
        << i;
  const std::string ending = "\rGone\r3 more file(s) could not be written either.\r0 of " +
                             std::to_string(kFailuresNamed + 3) + " file(s) were written; " +
                             std::to_string(kFailuresNamed + 3) + " could not be.";
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

// After any failing run the failing file is as it was and every other file
// carries the complete new trailer, with its audio bytes unchanged.
TEST_F(TagWriterRunTest, AFailureAnywhereLosesNothing) {
  const std::vector<std::string> before = {Tagged(), kAudio, Tagged(), kAudio};
  for (size_t i = 0; i < before.size(); ++i) List(std::to_string(i) + ".mp3", before[i]);
  TrailerText old_with_album = kOldTag;
  old_with_album.album = "Album";
  const std::vector<std::string> written = {
      Tagged(old_with_album), kAudio + MakeTrailer({.album = "Album"}), Tagged(old_with_album),
      kAudio + MakeTrailer({.album = "Album"})};
  const std::vector<std::string> cleared = {kAudio, kAudio, kAudio, kAudio};

  struct Case {
    const char* what;
    bool write;
    Fault fault;
    size_t failing;  // the file the fault hits
  } cases[] = {
      {"open of the second", true, {FaultOp::kOpenWrite, 1}, 1},
      {"read of the third", true, {FaultOp::kRead, 2}, 2},
      {"short read of the first", true, {FaultOp::kShortRead, 0}, 0},
      {"size of the fourth", true, {FaultOp::kSize, 3}, 3},
      {"in-place write of the third, half done", true, {FaultOp::kWrite, 2, 64}, 2},
      {"appending write of the second, part done", true, {FaultOp::kWrite, 1, 100}, 1},
      {"appending write of the fourth, nothing done", true, {FaultOp::kWrite, 3, 0}, 3},
      {"cut of the third in clear mode", false, {FaultOp::kTruncate, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < before.size(); ++i) memory.AddFile(paths[i], before[i]);
    fields = {};
    fields.write = c.write;
    if (c.write) fields.album = "Album";
    FaultyFileSystem faulty(memory);
    faulty.Inject(c.fault);
    ScopedFileSystem scope(faulty);
    const auto [written_count, message] = RunAndReport(paths, fields);
    EXPECT_TRUE(faulty.AllFired());
    EXPECT_EQ(written_count, 3);
    // A read that comes back short is the file binding's own failure.
    const std::string text =
        c.fault.op == FaultOp::kShortRead ? "Reached the end of the file." : c.fault.text;
    const std::string verb = c.write ? "write" : "clear";
    EXPECT_EQ(message, "Can not " + verb + " the tag of " + paths[c.failing] + ":\r" + text +
                           "\r3 of 4 file(s) were " + (c.write ? "written" : "cleared") +
                           "; 1 could not be.");
    const std::vector<std::string>& after = c.write ? written : cleared;
    for (size_t i = 0; i < before.size(); ++i) {
      if (i == c.failing)
        EXPECT_EQ(Read(paths[i]), before[i]) << i;
      else
        EXPECT_EQ(Read(paths[i]), after[i]) << i;
    }
  }
}

// The ID3v2 edit a write-mode run makes of the fields: what is set is set
// as it is, the genre by name, the derived title trimmed and whole, and no
// track ever.
TEST(Id3v2EditOf, TheSetFieldsTheGenreByNameAndTheDerivedTitle) {
  using Text = std::optional<std::string>;
  struct Case {
    const char* what;
    TagWriterFields fields;
    std::string derived;
    Text title, artist, album, year, genre, comment;
  };
  TagWriterFields all;
  all.title = "New Title";
  all.artist = "Artist";
  all.album = "";  // ticked and empty: the frame goes
  all.year = "2001";
  all.comment = "A comment";
  all.genre = CopyGenreSelection(GenreBoxAt(0));  // the empty entry
  GenreList rock;
  FillGenreBox(rock);
  SelectGenreInBox(rock, 17);
  TagWriterFields genre_only;
  genre_only.genre = CopyGenreSelection(rock);
  TagWriterFields no_genre_selected;
  no_genre_selected.genre = CopyGenreSelection(GenreBoxAt(-1));
  TagWriterFields derived;
  derived.title_from_file_name = true;
  derived.artist = "Artist";
  const std::string long_title = "A Title Longer Than Thirty Characters";
  const Case cases[] = {
      {"nothing set", {}, "", {}, {}, {}, {}, {}, {}},
      {"every field", all, "", "New Title", "Artist", "", "2001", "", "A comment"},
      {"Rock", genre_only, "", {}, {}, {}, {}, "Rock", {}},
      {"a genre box without a selection", no_genre_selected, "", {}, {}, {}, {}, {}, {}},
      {"derived title", derived, "Song  ", "Song", "Artist", {}, {}, {}, {}},
      {"derived title, one blank before", derived, " Song", " Song", "Artist", {}, {}, {}, {}},
      {"long derived title", derived, long_title, long_title, "Artist", {}, {}, {}, {}},
      {"blank derived title", derived, "   ", {}, "Artist", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Id3v2Edit edit = Id3v2EditOf(c.fields, c.derived);
    EXPECT_EQ(edit.title, c.title);
    EXPECT_EQ(edit.artist, c.artist);
    EXPECT_EQ(edit.album, c.album);
    EXPECT_EQ(edit.year, c.year);
    EXPECT_EQ(edit.genre, c.genre);
    EXPECT_EQ(edit.comment, c.comment);
    EXPECT_EQ(edit.track, std::nullopt);
  }
  // Every one of the 148 genres goes by its name.
  for (size_t byte = 0; byte < GenreTable.size(); ++byte) {
    GenreList box;
    box.SetSorted(true);
    FillGenreBox(box);
    SelectGenreInBox(box, static_cast<uint8_t>(byte));
    TagWriterFields fields;
    fields.genre = CopyGenreSelection(box);
    EXPECT_EQ(Id3v2EditOf(fields, "").genre, GenreTable[byte]) << byte;
  }
}

// Listed files with and without ID3v2 tags, read back by our own readers.
class TagWriterId3v2RunTest : public TagWriterRunTest {
 protected:
  TID3v2 ReadV2(const std::string& path) {
    TID3v2 tag;
    EXPECT_TRUE(tag.ReadId3v2Tag(path)) << path;
    return tag;
  }
  // What follows the ID3v2 tag: the audio, then the trailer.
  std::string AfterTag(const std::string& path) {
    const TID3v2 tag = ReadV2(path);
    return Read(path).substr(static_cast<size_t>(tag.TagSize));
  }

  const std::string picture = testing::PictureFrame23();
  const std::string v2_with_picture = testing::TagWithPicture23();
};

TEST_F(TagWriterId3v2RunTest, WriteModePutsTheSetFieldsIntoEveryFilesId3v2Tag) {
  const std::string with_tag = List("Band - First.mp3", v2_with_picture + Tagged());
  const std::string v1_only = List("Band - Second.mp3", Tagged());
  const std::string untagged = List("Band - Third.mp3", kAudio);
  fields.id3v2 = true;
  fields.title_from_file_name = true;
  fields.album = "New Album";
  fields.year = "2024";
  fields.comment = "Written";
  GenreList rock;
  FillGenreBox(rock);
  SelectGenreInBox(rock, 17);
  fields.genre = CopyGenreSelection(rock);
  EXPECT_EQ(Run(), 3);

  const struct {
    std::string path, title, artist;
  } expected[] = {
      {with_tag, "First", "Old Artist"},  // the artist frame kept
      {v1_only, "Second", ""},
      {untagged, "Third", ""},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.path);
    const TID3v2 tag = ReadV2(e.path);
    EXPECT_TRUE(tag.Present);
    EXPECT_EQ(tag.Title, e.title);
    EXPECT_EQ(tag.Artist, e.artist);
    EXPECT_EQ(tag.Album, "New Album");
    EXPECT_EQ(tag.Year, "2024");
    EXPECT_EQ(tag.Genre, "Rock");
    EXPECT_EQ(tag.Comment, "Written");
    // The ID3v1 tag got the same fields; the audio is untouched.
    const Id3v1Record v1 = TagOf(Read(e.path));
    EXPECT_EQ(TrimTagText(v1.Title), e.title);
    EXPECT_EQ(TrimTagText(v1.Album), "New Album");
    EXPECT_EQ(v1.Genre, 17);
    EXPECT_EQ(AfterTag(e.path).substr(0, kAudio.size()), kAudio);
    EXPECT_EQ(AfterTag(e.path).size(), kAudio.size() + kTrailerSize);
  }
  // The picture is kept byte for byte.
  EXPECT_NE(Read(with_tag).find(picture), std::string::npos);
}

// A run that sets nothing the ID3v2 tag holds leaves it alone: a file
// without one gets none, and one with a tag keeps its bytes.
TEST_F(TagWriterId3v2RunTest, NothingSetLeavesTheId3v2TagsAlone) {
  // Names that give blank derived titles.
  const std::string with_tag = List("07.mp3", v2_with_picture + kAudio);
  const std::string untagged = List("Band -.mp3", kAudio);
  fields.id3v2 = true;
  fields.title_from_file_name = true;
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Read(with_tag), v2_with_picture + kAudio + MakeTrailer({}));
  EXPECT_EQ(Read(untagged), kAudio + MakeTrailer({}));
}

// Clear mode removes the ID3v1 tag alone, or both with the ID3v2 box.
TEST_F(TagWriterId3v2RunTest, ClearModeRemovesTheId3v2TagOnlyWhenAsked) {
  const std::string both = List("both.mp3", v2_with_picture + Tagged());
  const std::string v2_only = List("v2.mp3", v2_with_picture + kAudio);
  const std::string v1_only = List("v1.mp3", Tagged());
  const std::string none = List("none.mp3", kAudio);
  fields.write = false;
  fields.title = "Not written";
  for (const bool id3v2 : {false, true}) {
    SCOPED_TRACE(id3v2 ? "ID3v2 too" : "ID3v1 only");
    memory.AddFile(both, v2_with_picture + Tagged());
    memory.AddFile(v2_only, v2_with_picture + kAudio);
    memory.AddFile(v1_only, Tagged());
    memory.AddFile(none, kAudio);
    fields.id3v2 = id3v2;
    EXPECT_EQ(Run(), 4);
    const std::string v2 = id3v2 ? "" : v2_with_picture;
    EXPECT_EQ(Read(both), v2 + kAudio);
    EXPECT_EQ(Read(v2_only), v2 + kAudio);
    EXPECT_EQ(Read(v1_only), kAudio);
    EXPECT_EQ(Read(none), kAudio);
  }
}

// A file is done when both its tags are: a failure in either step fails
// that file alone, the others are written, and the message says which tag
// of it failed.
TEST_F(TagWriterId3v2RunTest, AFailureInEitherTagFailsThatFileAlone) {
  const std::vector<std::string> before = {v2_with_picture + Tagged(), Tagged(),
                                           v2_with_picture + kAudio, kAudio};
  for (size_t i = 0; i < before.size(); ++i) List(std::to_string(i) + ".mp3", before[i]);
  const std::string kDenied = "Access is denied.";
  struct Case {
    const char* what;
    bool write;
    size_t failing;
    std::optional<Fault> fault;  // none: the failing file is missing
    bool id3v2_written;          // the failing file's ID3v2 step was done
    std::string message;         // what the page shows
  } cases[] = {
      // One opening serves both tags: when it fails, neither is written.
      {"opening of the third", true, 2, Fault{FaultOp::kOpenWrite, 0, 0, kDenied, true, paths[2]},
       false,
       "Can not write the tag of C:\\Music\\2.mp3:\rAccess is denied.\r"
       "3 of 4 file(s) were written; 1 could not be."},
      // Tags with room to spare are written in place, the ID3v2 tag's change
      // in one write, then the trailer. The message says what was written:
      // the ID3v2 tag, not the ID3v1 tag.
      {"ID3v1 write of the first", true, 0, Fault{FaultOp::kWrite, 1, 0, kDenied, true, paths[0]},
       true,
       "Can not write the ID3v1 tag of C:\\Music\\0.mp3:\rAccess is denied.\r"
       "Its ID3v2 tag was written; its ID3v1 tag is as it was.\r"
       "3 of 4 file(s) were written; 1 could not be."},
      {"the second missing, written", true, 1, std::nullopt, false,
       "Can not write the tag of C:\\Music\\1.mp3:\r"
       "The system cannot find the file specified.\r"
       "3 of 4 file(s) were written; 1 could not be."},
      {"the second missing, cleared", false, 1, std::nullopt, false,
       "Can not clear the tag of C:\\Music\\1.mp3:\r"
       "The system cannot find the file specified.\r"
       "3 of 4 file(s) were cleared; 1 could not be."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < before.size(); ++i) memory.AddFile(paths[i], before[i]);
    if (!c.fault) memory.Delete(paths[c.failing]);
    fields = {};
    fields.write = c.write;
    fields.id3v2 = true;
    if (c.write) fields.artist = "Someone";
    FaultyFileSystem faulty(memory);
    if (c.fault) faulty.Inject(*c.fault);
    ScopedFileSystem scope(faulty);
    const auto [written, message] = RunAndReport(paths, fields);
    EXPECT_TRUE(faulty.AllFired());
    EXPECT_EQ(written, 3);
    EXPECT_EQ(message, c.message);
    for (size_t i = 0; i < before.size(); ++i) {
      if (i == c.failing) continue;
      const std::string bytes = Read(paths[i]);
      if (c.write) {
        EXPECT_EQ(ReadV2(paths[i]).Artist, "Someone") << i;
        EXPECT_EQ(TrimTagText(TagOf(bytes).Artist), "Someone") << i;
      } else {
        EXPECT_EQ(bytes, kAudio) << i;
      }
    }
    // The failing file: untouched when its ID3v2 step failed; with its new
    // ID3v2 tag and its old trailer when the trailer's step failed.
    if (!c.fault) continue;
    const std::string failing = Read(paths[c.failing]);
    if (!c.id3v2_written) {
      EXPECT_EQ(failing, before[c.failing]);
    } else {
      EXPECT_EQ(ReadV2(paths[c.failing]).Artist, "Someone");
      EXPECT_EQ(TagOf(failing).Artist, TagOf(before[c.failing]).Artist);
    }
  }
}

// A tag the writer will not rewrite (here one of a version it does not
// know) is a failure as any other: its file, whose trailer is then
// untouched too, is reported with the error's text, and the files after it
// are written.
TEST_F(TagWriterId3v2RunTest, ARefusedId3v2TagFailsItsFileWithItsReason) {
  std::string future = v2_with_picture;
  future[3] = 5;  // version 2.5
  const std::vector<std::string> before = {Tagged(), future + Tagged(), kAudio};
  for (size_t i = 0; i < before.size(); ++i) List(std::to_string(i) + ".mp3", before[i]);
  fields.id3v2 = true;
  fields.artist = "Someone";
  for (const bool write : {true, false}) {
    SCOPED_TRACE(write ? "write" : "clear");
    for (size_t i = 0; i < before.size(); ++i) memory.AddFile(paths[i], before[i]);
    fields.write = write;
    // What the writer says of the tag, from a copy.
    std::string reason;
    memory.AddFile("C:\\copy.mp3", before[1]);
    try {
      if (write)
        WriteId3v2Tag("C:\\copy.mp3", {.artist = "Someone"});
      else
        RemoveId3v2Tag("C:\\copy.mp3");
    } catch (const UnwritableTagError& error) {
      reason = error.what();
    }
    ASSERT_NE(reason, "");
    const TagRunResult result = WriteTagsInList(paths, fields, nullptr);
    EXPECT_EQ(result.written, 2);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].path, paths[1]);
    EXPECT_EQ(result.failures[0].error, reason);
    EXPECT_EQ(result.failures[0].step, TagRunStep::kId3v2);
    EXPECT_EQ(Read(paths[1]), before[1]);
    if (write)
      EXPECT_EQ(TrimTagText(TagOf(Read(paths[2])).Artist), "Someone");
    else
      EXPECT_EQ(Read(paths[2]), kAudio);
  }
}

// Which files a run would give characters the tag code page lacks, and in
// which fields: a fixed text in every file, a derived title in its own.
TEST(FindId3v1Losses, NamesTheFilesAndFieldsTheTagCodePageCannotHold) {
  const std::string kino = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";  // "Кино" in UTF-8
  const std::vector<std::string> paths = {"C:\\Music\\" + kino + " - " + kino + ".mp3",
                                          "C:\\Music\\Band - Song.mp3", "C:\\Music\\07.mp3"};
  const struct {
    const char* what;
    unsigned code_page;
    TagWriterFields fields;
    std::vector<bool> files;
    std::vector<std::string> names;
  } cases[] = {
      {"a fixed artist, 1252", 1252, {.artist = kino}, {true, true, true}, {"artist"}},
      {"a fixed artist, 1251", 1251, {.artist = kino}, {false, false, false}, {}},
      {"album and comment, 1252",
       1252,
       {.album = "caf\xC3\xA9", .comment = kino},  // "café" fits, "Кино" not
       {true, true, true},
       {"comment"}},
      {"derived titles, 1252",
       1252,
       {.artist = "Band", .title_from_file_name = true},
       {true, false, false},
       {"title"}},
      {"clear mode", 1252, {.write = false, .artist = kino}, {false, false, false}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScopedTagCodePage code_page(c.code_page);
    const Id3v1Losses losses = FindId3v1Losses(paths, c.fields);
    EXPECT_EQ(losses.files, c.files);
    EXPECT_EQ(losses.fields, c.names);
    const size_t count = static_cast<size_t>(std::count(c.files.begin(), c.files.end(), true));
    EXPECT_EQ(losses.count, count);
    if (count > 0) {
      EXPECT_EQ(losses.first, static_cast<size_t>(std::find(c.files.begin(), c.files.end(), true) -
                                                  c.files.begin()));
    }
  }
}

// A file whose ID3v1 tag is to be kept: with "Write ID3v2 too" it gets its
// ID3v2 tag and keeps its trailer byte for byte; without, it is not
// touched at all; the other files get their tags.
TEST_F(TagWriterId3v2RunTest, AKeptId3v1TagStaysByteForByte) {
  const std::vector<std::string> before = {v2_with_picture + Tagged(), Tagged(), kAudio};
  for (size_t i = 0; i < before.size(); ++i) List(std::to_string(i) + ".mp3", before[i]);
  for (const bool id3v2 : {true, false}) {
    SCOPED_TRACE(id3v2 ? "ID3v2 too" : "ID3v1 only");
    for (size_t i = 0; i < before.size(); ++i) memory.AddFile(paths[i], before[i]);
    fields = {};
    fields.artist = "Someone";
    fields.id3v2 = id3v2;
    fields.id3v1_kept = {true, false, true};
    EXPECT_EQ(Run(), 3);
    // The first: the ID3v2 tag written (or not), the trailer as it was.
    EXPECT_EQ(ReadV2(paths[0]).Artist, id3v2 ? "Someone" : "Old Artist");
    EXPECT_EQ(Read(paths[0]).substr(Read(paths[0]).size() - kTrailerSize),
              Tagged().substr(Tagged().size() - kTrailerSize));
    if (!id3v2) {
      EXPECT_EQ(Read(paths[0]), before[0]);
    }
    // The second gets both.
    EXPECT_EQ(TrimTagText(TagOf(Read(paths[1])).Artist), "Someone");
    // The third, untagged: no trailer appended.
    EXPECT_EQ(Read(paths[2]).substr(Read(paths[2]).size() - kAudio.size()), kAudio);
    EXPECT_FALSE(TagOf(Read(paths[2])).Present);
    if (!id3v2) {
      EXPECT_EQ(Read(paths[2]), kAudio);
    }
  }
}

TEST(ListLossQuestion, SaysHowManyFilesAndWhatEachAnswerDoes) {
  testing::ScopedTagCodePage code_page(1252);
  EXPECT_EQ(ListLossQuestion(3, 5, "C:\\a.mp3", {"title", "artist"}, true),
            "The tag code page (1252) cannot hold every character of the title and artist for "
            "the ID3v1 tags of 3 of the 5 listed files: each character it lacks would be "
            "stored as \"?\".\r"
            "Yes: write the ID3v1 tags anyway, with \"?\" for those characters.\r"
            "No: write only the ID3v2 tags of those 3 files and leave their ID3v1 tags as they "
            "are; the other files get both tags.\r"
            "Cancel: write nothing.");
  EXPECT_EQ(ListLossQuestion(1, 1, "C:\\a.mp3", {"comment"}, false),
            "The tag code page (1252) cannot hold every character of the comment for the ID3v1 "
            "tags of C:\\a.mp3: each character it lacks would be stored as \"?\".\r"
            "Yes: write the ID3v1 tags anyway, with \"?\" for those characters.\r"
            "No: leave that file as it is (\"Write ID3v2 too\" is not ticked).\r"
            "Cancel: write nothing.");
}

}  // namespace
}  // namespace tarvolin
