/*
 * Follows a file's new name from the track list to the disk: numbers are cleaned and padded, a
 * name is built from a row's tags and the options, the text is resolved to a full target, and the
 * file is moved and its rows updated. Name building and target resolving are checked as plain
 * functions over tables of cases. Generating and renaming run over a file system in memory that a
 * scope object installs for the length of a test. Where a failure is needed, a faulty file system
 * is laid over that one by a second, inner scope. Refused renames come back as records, which the
 * last test turns into the message text.
 */
#include "fileops/file_renamer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;

// Three is a least width, not a fixed one: 42 gains one zero, while 1000 and 123456 pass through
// uncut.
TEST(RenamerNumbersTest, ZeroPad3KeepsEveryDigit) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "000"}, {1, "001"}, {42, "042"}, {999, "999"}, {1000, "1000"}, {123456, "123456"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(ZeroPad3(number), text) << number;
}

// Typed text goes through two steps: characters other than digits are dropped, then the rest is
// read as a number. So "-5" gives 5 and "9.9" gives 99, and text without digits gives an empty
// string, read as 0.
TEST(RenamerNumbersTest, FirstNumberKeepsOnlyDigits) {
  struct Case {
    const char* typed;
    const char* cleaned;
    // The value is capped at 999'999'999'999. The twenty digits of the last case would overflow an
    // int64_t, yet the cleaned text keeps them all.
    int64_t value;
  } cases[] = {
      {"", "", 0},       {"7", "7", 7},
      {"1a", "1", 1},    {"a1b2", "12", 12},
      {"abc", "", 0},    {" 0 ", "0", 0},
      {"007", "007", 7}, {"-5", "5", 5},
      {"9.9", "99", 99}, {"12345678901234567890", "12345678901234567890", 999'999'999'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CleanFirstNumber(c.typed), c.cleaned);
    // Reads the expected cleaned text, not the result of the line above, so a fault in one step
    // does not hide the other.
    EXPECT_EQ(FirstNumberValue(c.cleaned), c.value);
  }
}

// One row's name under every option that shapes it.
TEST(RenamerNameTest, BuildsTheNameByTheOptions) {
  const RenamerOptions defaults;
  // Starts from the defaults and switches off what they have on, so a case can turn on a single
  // part and see it alone. With nothing on, just ".mp3" is left.
  RenamerOptions none;
  none.write_track_number = none.number_from_file_name = none.tags_from_table = false;
  none.write_title = false;
  // Takes the options by value and returns the changed copy, so the shared sets stay as they are
  // from case to case.
  auto with = [](RenamerOptions options, auto change) {
    change(options);
    return options;
  };
  // Numbers by position instead of by the digits in the file's name. The two kinds differ in
  // width: position 5 would give "005", a 5 in the name gives "05".
  const RenamerOptions counted = with(defaults, [](auto& o) { o.number_from_file_name = false; });
  const RenamerOptions all_parts = with(defaults, [](auto& o) { o.write_artist = true; });
  struct Case {
    const char* what;
    RenamerOptions options;
    // Path, artist, title, and the file's position, which counts as 1 when left out. The title
    // with NULs is given with its length of 8, as a plain literal would end at the first NUL and
    // leave nothing to trim.
    RenamerSource source;
    // Added to the position, not used as the first number itself: 0 + 1 gives 001, 1 + 1 gives
    // 002, and 999 + 2500 gives 3499.
    int64_t first;
    // The separator follows a part that is switched on even when that part is empty, hence " - A -
    // T.mp3" for a name without digits. The 3 of ".mp3" does not count as a digit of the name,
    // because the last four characters are cut before the search.
    const char* name;
  } cases[] = {
      {"the options at start", defaults, {"C:\\m\\03 Word.mp3", "Art", "Word"}, 0, "03 - Word.mp3"},
      {"no option at all", none, {"C:\\m\\03 Word.mp3", "Art", "Word"}, 0, ".mp3"},
      {"only the title, trimmed of blanks and NULs",
       with(none, [](auto& o) { o.write_title = true; }),
       {"C:\\m\\03 Word.mp3", "Art", std::string("Word  \0\0", 8)},
       0,
       "Word.mp3"},
      {"only the artist",
       with(none, [](auto& o) { o.write_artist = true; }),
       {"C:\\m\\03 Word.mp3", "Art  ", "Word"},
       0,
       "Art.mp3"},
      {"artist and title",
       with(none, [](auto& o) { o.write_artist = o.write_title = true; }),
       {"C:\\m\\03 Word.mp3", "Art", "Word"},
       0,
       "Art - Word.mp3"},
      {"number, artist and title",
       all_parts,
       {"C:\\m\\03 Word.mp3", "Art", "Word"},
       0,
       "03 - Art - Word.mp3"},
      {"number and artist",
       with(all_parts, [](auto& o) { o.write_title = false; }),
       {"C:\\m\\03 Word.mp3", "Art", "Word"},
       0,
       "03 - Art.mp3"},
      {"an empty title still gets its separator",
       defaults,
       {"C:\\m\\03 x.mp3", "A", ""},
       0,
       "03 - .mp3"},
      {"one digit in the name gets a 0",
       defaults,
       {"C:\\m\\Song 5.mp3", "", "Song"},
       0,
       "05 - Song.mp3"},
      {"no digits: no number, the separator stays",
       all_parts,
       {"C:\\m\\Song.mp3", "A", "T"},
       0,
       " - A - T.mp3"},
      {"counted from an empty first number", counted, {"C:\\m\\x.mp3", "", "T"}, 0, "001 - T.mp3"},
      {"counted: the third file", counted, {"C:\\m\\x.mp3", "", "T", 3}, 0, "003 - T.mp3"},
      {"first number 1 gives 002 to the first file",
       counted,
       {"C:\\m\\x.mp3", "", "T", 1},
       1,
       "002 - T.mp3"},
      {"a sum of 1000 keeps all its digits",
       counted,
       {"C:\\m\\x.mp3", "", "T", 1},
       999,
       "1000 - T.mp3"},
      {"a sum past 1000", counted, {"C:\\m\\x.mp3", "", "T", 2500}, 999, "3499 - T.mp3"},
      {"the counted number ignores the name's digits",
       counted,
       {"C:\\m\\07 x.mp3", "", "T", 2},
       0,
       "002 - T.mp3"},
      {"appended to the current name alone",
       with(none, [](auto& o) { o.append_to_current = true; }),
       {"C:\\m\\Old Name.mp3", "A", "T"},
       0,
       "Old Name - .mp3"},
      {"appended to the current name",
       with(defaults, [](auto& o) { o.append_to_current = true; }),
       {"C:\\m\\03 Word.mp3", "A", "Word"},
       0,
       "03 Word - 03 - Word.mp3"},
      {"a current name of four characters leaves nothing of itself",
       with(none, [](auto& o) { o.append_to_current = true; }),
       {"C:\\m\\.mp3", "", ""},
       0,
       " - .mp3"},
      {"with the path",
       with(defaults, [](auto& o) { o.show_path = true; }),
       {"C:\\My Music\\03 Word.mp3", "", "Word"},
       0,
       "C:\\My Music\\03 - Word.mp3"},
      {"underscores, the folder's blanks included",
       with(defaults, [](auto& o) { o.show_path = o.spaces_to_underscores = true; }),
       {"C:\\My Music\\03 Two Words.mp3", "", "Two Words"},
       0,
       "C:\\My_Music\\03_-_Two_Words.mp3"},
      {"underscores without the path",
       with(defaults, [](auto& o) { o.spaces_to_underscores = true; }),
       {"C:\\My Music\\03 x.mp3", "", "Two Words"},
       0,
       "03_-_Two_Words.mp3"},
      {"double quotes become grave accents",
       defaults,
       {"C:\\m\\03 x.mp3", "", "Say \"Hi\""},
       0,
       "03 - Say `Hi`.mp3"},
      {"leading blanks of a tag stay",
       with(none, [](auto& o) { o.write_title = true; }),
       {"C:\\m\\x.mp3", "", "  Word "},
       0,
       "  Word.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Blanks are turned into underscores last, over the joined result, so the separators and a
    // shown folder change too: " - " becomes "_-_".
    EXPECT_EQ(BuildNewName(c.options, c.source, c.first), c.name);
  }
}

// Names and tags beyond ASCII: the parts are joined and the current name's
// ".mp3" cut by characters, never inside one.
TEST(RenamerNameTest, BuildsNamesOfCyrillicAndJapaneseTextsByCharacters) {
  const RenamerOptions defaults;
  RenamerOptions appended = defaults;
  // The current name is put in front without its last four characters, whatever they are; no
  // extension is looked for.
  appended.append_to_current = true;
  RenamerOptions artist_title = defaults;
  artist_title.write_track_number = false;
  artist_title.write_artist = true;
  // Copied from artist_title, so these names hold no number either.
  RenamerOptions underscores = artist_title;
  underscores.spaces_to_underscores = underscores.show_path = true;
  struct Case {
    const char* what;
    RenamerOptions options;
    RenamerSource source;
    // Kept as UTF-16 and converted like the inputs, so both sides of the comparison are in the
    // same encoding.
    std::u16string name;
  } cases[] = {
      {"artist and title from Cyrillic tags",
       artist_title,
       {"C:\\m\\x.mp3", TextFromUtf16(u"\u041A\u0438\u043D\u043E  "),
        TextFromUtf16(u"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438")},
       u"\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430 "
       u"\u043A\u0440\u043E\u0432\u0438.mp3"},
      {"a Cyrillic folder and blanks made underscores",
       underscores,
       {TextFromUtf16(u"C:\\\u041C\u0443\u0437\u044B\u043A\u0430 \u0420\u0424\\x.mp3"),
        TextFromUtf16(u"\u041A\u0438\u043D\u043E"),
        TextFromUtf16(u"\u0417\u0432\u0435\u0437\u0434\u0430 \u043F\u043E")},
       u"C:\\\u041C\u0443\u0437\u044B\u043A\u0430_\u0420\u0424\\\u041A\u0438\u043D\u043E_-_"
       u"\u0417\u0432\u0435\u0437\u0434\u0430_\u043F\u043E.mp3"},
      {"the number from a Japanese name without extension: its last four characters cut",
       defaults,
       {TextFromUtf16(u"C:\\m\\12\u65E5\u672C\u8A9E"), "", "x"},
       u"01 - x.mp3"},
      {"appended: a Japanese name loses its last four characters, not bytes",
       appended,
       {TextFromUtf16(u"C:\\m\\1 \u65E5\u672C\u8A9E\u306E\u6B4C"), "", "T"},
       u"1 \u65E5 - 01 - T.mp3"},
      {"appended: a character beyond U+FFFF counts once",
       appended,
       {TextFromUtf16(u"C:\\m\\ab\U0001F3B5\u00E9.m"), "", "T"},
       u"ab -  - T.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Worked by characters: "12" and three Japanese letters make five, four are cut, and the "1"
    // left gives "01". In the last case six characters lose four and leave "ab"; counting the note
    // sign as two UTF-16 units would leave half of it behind.
    EXPECT_EQ(BuildNewName(c.options, c.source, 0), TextFromUtf16(c.name));
  }
}

// Keeps the list and the file system apart: AddFile fills both, while AppendTrack alone makes a
// row whose file is missing.
class RenamerGenerateTest : public ::testing::Test {
 protected:
  // The header takes row 0, so the first track is row 1, as the expected row numbers assume.
  RenamerGenerateTest() { tracks.WriteHeader(); }

  void AddFile(const std::string& path, const std::string& artist, const std::string& title,
               const std::string& bytes) {
    fs.AddFile(path, bytes);
    tracks.AppendTrack(path, artist, title);
  }
  // The names put, by row, and the steps made.
  std::vector<std::pair<int, std::string>> Run(const RenamerOptions& options, int64_t first = 0) {
    // The row is kept with the name because rows can be skipped: the place in this vector is not
    // the row number.
    std::vector<std::pair<int, std::string>> names;
    RenamerHooks hooks;
    // Adds to the fixture's counter, which is not reset between calls: two runs in one test would
    // be summed.
    hooks.step = [this] { ++steps; };
    GenerateNewNames(
        tracks, options, first,
        [&names](int row, const std::string& name) { names.emplace_back(row, name); }, hooks);
    return names;
  }

  MemoryFileSystem fs;
  // Built from fs and therefore declared below it, so that it is destroyed first.
  ScopedFileSystem scope{fs};
  TrackList tracks;
  int steps = 0;
};

TEST_F(RenamerGenerateTest, AMissingFileKeepsItsRowEmptyAndTheLaterRowsInPlace) {
  AddFile("C:\\m\\01 One.mp3", "A", "One", SilentFrames(2));
  // Listed but not added to fs, which makes it the missing file.
  tracks.AppendTrack("C:\\m\\02 Gone.mp3", "B", "Gone");
  AddFile("C:\\m\\03 Three.mp3", "C", "Three", SilentFrames(2));
  RenamerOptions counted;
  counted.number_from_file_name = false;
  // The third file is 003, not 002: a missing file still uses up its number, so numbers stay in
  // step with rows.
  const std::vector<std::pair<int, std::string>> expected{{1, "001 - One.mp3"},
                                                          {3, "003 - Three.mp3"}};
  EXPECT_EQ(Run(counted), expected);
  EXPECT_EQ(steps, 2);  // the missing file makes no step
}

TEST_F(RenamerGenerateTest, TagsComeFromTheTableOrFromTheFilesTrailer) {
  // The table's cells and the file's tag differ; the table's artist cell
  // holds the blank an empty append leaves.
  AddFile("C:\\m\\04 x.mp3", "", "Table title",
          SilentFrames(2) + MakeTrailer({"Tag title", "Tag artist", "", "", "", -1, 255, '\0'}));
  // No trailer here, so with tags taken from the files both artist and title are empty.
  AddFile("C:\\m\\05 y.mp3", "Table artist", "Untagged", SilentFrames(2));
  RenamerOptions options;
  options.write_artist = true;
  // The blank artist cell is trimmed to nothing but keeps its separator, which gives the two
  // dashes of row 1.
  EXPECT_EQ(Run(options),
            (std::vector<std::pair<int, std::string>>{{1, "04 -  - Table title.mp3"},
                                                      {2, "05 - Table artist - Untagged.mp3"}}));
  options.tags_from_table = false;
  EXPECT_EQ(Run(options), (std::vector<std::pair<int, std::string>>{
                              {1, "04 - Tag artist - Tag title.mp3"}, {2, "05 -  - .mp3"}}));
}

TEST_F(RenamerGenerateTest, AFailingTagReadStopsTheRunAfterTheNamesMadeSoFar) {
  AddFile("C:\\m\\01 a.mp3", "", "", SilentFrames(2) + MakeTrailer({"First"}));
  AddFile("C:\\m\\02 b.mp3", "", "", SilentFrames(2) + MakeTrailer({"Second"}));
  AddFile("C:\\m\\03 c.mp3", "", "", SilentFrames(2) + MakeTrailer({"Third"}));
  FaultyFileSystem faulty(fs);
  // Laid over the fixture's scope for the rest of this test. Being a local, it ends before the
  // fixture's members do.
  ScopedFileSystem inner(faulty);
  // b.mp3 is there but cannot be opened.
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "Access is denied.", false, "C:\\m\\02 b.mp3"});
  RenamerOptions options;
  options.tags_from_table = false;
  std::vector<std::pair<int, std::string>> names;
  EXPECT_THROW(GenerateNewNames(
                   tracks, options, 0,
                   [&names](int row, const std::string& name) { names.emplace_back(row, name); }),
               IoError);
  // Row 1 was handed over before the exception and is not taken back; row 3 was not reached,
  // though its file is readable.
  EXPECT_EQ(names, (std::vector<std::pair<int, std::string>>{{1, "01 - First.mp3"}}));
  // Taken from the table, the file is never read.
  options.tags_from_table = true;
  EXPECT_EQ(Run(options).size(), 3u);
}

// A file too short for a trailer has no tag: a name like any untagged file's.
TEST_F(RenamerGenerateTest, AFileTooShortForATrailerIsNamedAsAnUntaggedOne) {
  // Five bytes hold no trailer. That must count as having no tag, not as a read error, or the run
  // would stop before row 2.
  AddFile("C:\\m\\01 a.mp3", "", "", "short");
  AddFile("C:\\m\\02 b.mp3", "", "", SilentFrames(2) + MakeTrailer({"Second"}));
  RenamerOptions options;
  options.tags_from_table = false;
  EXPECT_EQ(Run(options),
            (std::vector<std::pair<int, std::string>>{{1, "01 - .mp3"}, {2, "02 - Second.mp3"}}));
}

// The typed text is trimmed first. Without a folder part it is joined to the folder of the old
// path; with one it is kept as typed and must be a full path, from a drive letter and root or from
// a server and share.
TEST(RenameTargetTest, ABareNameGoesIntoTheFilesFolderAFullPathStandsAsItIs) {
  const std::string from = "C:\\m\\old.mp3";
  struct Case {
    // The text with \x1f is split into two literals because a hex escape takes in as many hex
    // digits as follow, and the "b" after it is one.
    const char* text;
    // Filled in for refused texts too, since a failure is reported with the path it would have
    // had.
    const char* target;
    // A forward slash is refused as a character and does not part folders. Byte 0xE9 must pass
    // although it is negative where char is signed, so a control character test has to compare it
    // as unsigned.
    bool acceptable;
  } cases[] = {
      {"new.mp3", "C:\\m\\new.mp3", true},
      {"   new name.mp3  ", "C:\\m\\new name.mp3", true},
      {"D:\\other\\new.mp3", "D:\\other\\new.mp3", true},
      {"d:\\new.mp3", "d:\\new.mp3", true},
      {"\\\\server\\share\\new.mp3", "\\\\server\\share\\new.mp3", true},
      {"C:\\a b\\c.d\\new.mp3", "C:\\a b\\c.d\\new.mp3", true},
      // A relative folder, or a drive without its root, is refused.
      {"sub\\new.mp3", "sub\\new.mp3", false},
      {"\\new.mp3", "\\new.mp3", false},
      {"C:new.mp3", "C:new.mp3", false},
      {"\\\\new.mp3", "\\\\new.mp3", false},
      {"1:\\new.mp3", "1:\\new.mp3", false},
      // Characters that names cannot hold.
      {"a<b.mp3", "C:\\m\\a<b.mp3", false},
      {"a>b.mp3", "C:\\m\\a>b.mp3", false},
      {"a\"b.mp3", "C:\\m\\a\"b.mp3", false},
      {"a/b.mp3", "C:\\m\\a/b.mp3", false},
      {"a|b.mp3", "C:\\m\\a|b.mp3", false},
      {"a?b.mp3", "C:\\m\\a?b.mp3", false},
      {"a*b.mp3", "C:\\m\\a*b.mp3", false},
      {"a\tb.mp3", "C:\\m\\a\tb.mp3", false},
      {"a\x1f"
       "b.mp3",
       "C:\\m\\a\x1f"
       "b.mp3",
       false},
      {"D:\\dir\\a:b.mp3", "D:\\dir\\a:b.mp3", false},  // a stream, not a name
      {"D:\\dir\\", "D:\\dir\\", false},                // no name at all
      // Folders.
      {"D:\\a<b\\new.mp3", "D:\\a<b\\new.mp3", false},
      {"D:\\a|b\\new.mp3", "D:\\a|b\\new.mp3", false},
      {"D:\\a*\\new.mp3", "D:\\a*\\new.mp3", false},
      {"D:\\a\x01\\new.mp3", "D:\\a\x01\\new.mp3", false},
      // Byte 0xE9 (an accented letter) is a character like any other.
      {"caf\xE9.mp3", "C:\\m\\caf\xE9.mp3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RenameTarget target = ResolveRenameTarget(from, c.text);
    EXPECT_EQ(target.path, c.target);
    EXPECT_EQ(target.acceptable, c.acceptable);
  }
  // A file in the root keeps the root's backslash. Without it the result would be "C:new.mp3",
  // which means the drive's current folder.
  EXPECT_EQ(ResolveRenameTarget("C:\\old.mp3", "new.mp3").path, "C:\\new.mp3");
}

// A row kept relative (a playlist's entry) names its file as the program
// opens it: against the current folder, or a drive's current folder. A bare
// name stays in that same folder, never in a drive's root.
TEST(RenameTargetTest, ABareNameForARelativeRowStaysInTheFolderTheFileIsOpenedFrom) {
  struct Case {
    // Its folder part runs up to the last backslash or, failing that, the drive's colon:
    // "C:old.mp3" gives "C:" and "sub\old.mp3" gives "sub\". A row with nothing after that part
    // names no file.
    const char* from;
    // A relative folder is accepted when it is the row's own, as in "sub\new.mp3" for
    // "sub\old.mp3". The same text is refused for a row in another folder.
    const char* text;
    const char* target;
    const char* reason;  // null: acceptable
  } cases[] = {
      {"old.mp3", "new.mp3", "new.mp3", nullptr},
      {"old.mp3", "  new name.mp3 ", "new name.mp3", nullptr},
      {"sub\\old.mp3", "new.mp3", "sub\\new.mp3", nullptr},
      {"..\\old.mp3", "new.mp3", "..\\new.mp3", nullptr},
      {"\\old.mp3", "new.mp3", "\\new.mp3", nullptr},
      {"C:old.mp3", "new.mp3", "C:new.mp3", nullptr},
      {"C:sub\\old.mp3", "new.mp3", "C:sub\\new.mp3", nullptr},
      // "Show path" puts the row's own folder in front: the same folder.
      {"sub\\old.mp3", "sub\\new.mp3", "sub\\new.mp3", nullptr},
      {"C:old.mp3", "C:new.mp3", "C:new.mp3", nullptr},
      {"old.mp3", "D:\\full\\new.mp3", "D:\\full\\new.mp3", nullptr},
      {"sub\\old.mp3", "sub\\a?b.mp3", "sub\\a?b.mp3", kBadCharacterReason},
      {"sub\\old.mp3", "sub\\a:b.mp3", "sub\\a:b.mp3", kBadCharacterReason},
      // Another relative folder than the row's own is refused as before.
      {"sub\\old.mp3", "other\\new.mp3", "other\\new.mp3", kBadCharacterReason},
      {"old.mp3", "a?b.mp3", "a?b.mp3", kBadCharacterReason},
      // A row that names no file: where its file lies is not known.
      {"", "new.mp3", "new.mp3", kFolderUnknownReason},
      {"   ", "new.mp3", "new.mp3", kFolderUnknownReason},
      {"C:\\m\\", "new.mp3", "C:\\m\\new.mp3", kFolderUnknownReason},
      {"C:", "new.mp3", "C:new.mp3", kFolderUnknownReason},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " <- " + c.text);
    const RenameTarget target = ResolveRenameTarget(c.from, c.text);
    EXPECT_EQ(target.path, c.target);
    EXPECT_EQ(target.acceptable, c.reason == nullptr);
    // An accepted target carries an empty reason, so a reason left over beside acceptable would
    // fail here.
    EXPECT_EQ(target.reason, c.reason ? c.reason : "");
  }
}

// Files get different bytes, so after a run the contents show which file a path now leads to. Add
// puts a file on disk and in the list; the rows to rename are built by the tests themselves.
class RenameFilesTest : public ::testing::Test {
 protected:
  RenameFilesTest() {
    tracks.WriteHeader();
    // A folder named like a track, there to hold a name that a rename then asks for. It is not in
    // the list.
    fs.AddFolder("C:\\m\\Folder.mp3");
  }
  std::string Add(const std::string& name, const std::string& bytes) {
    const std::string path = "C:\\m\\" + name;
    fs.AddFile(path, bytes);
    tracks.AppendTrack(path, "", "");
    return path;
  }
  bool Exists(const std::string& path) { return fs.FileExists(path); }

  MemoryFileSystem fs;
  ScopedFileSystem scope{fs};
  TrackList tracks;
};

TEST_F(RenameFilesTest, RenamesWhatItMayAndReportsTheRestRowByRow) {
  const std::string a = Add("a.mp3", "A"), b = Add("b.mp3", "B"), c = Add("c.mp3", "C");
  const std::string d = Add("d.mp3", "D"), e = Add("e.mp3", "E"), f = Add("f.mp3", "F");
  const std::string g = Add("g.mp3", "G"), h = Add("h.mp3", "H");
  tracks.AppendTrack(a, "listed", "twice");  // both rows follow the file
  // Taken from the disk after being listed: row 5 still names it, so the failure comes from the
  // move itself.
  fs.Remove(e);
  // Each row pairs the current path with the text typed for it. The order matters, as the failures
  // are expected in row order.
  std::vector<RenameRow> rows{
      {a, " A new.mp3 "},  // renamed
      {b, "c.mp3"},        // over c: refused, both kept
      {c, "   "},          // no name: not touched, no step
      {d, "d?.mp3"},       // refused
      {e, "e2.mp3"},       // gone since: the system's refusal
      {f, "f.mp3"},        // its own name: nothing to do
      {g, "G.MP3"},        // another spelling of its own name
      {h, "folder.mp3"},   // a folder holds that name
  };
  int steps = 0;
  const std::vector<RenameFailure> failures = RenameFiles(rows, tracks, [&steps] { ++steps; });

  // Eight rows less the one with a blank name. Refused rows and the row that keeps its own name
  // make a step too, so the count matches CountNamedRows and a progress display can reach its end.
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(CountNamedRows(rows), 7);
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_EQ(failures[0].from, b);
  EXPECT_EQ(failures[0].to, "C:\\m\\c.mp3");
  EXPECT_EQ(failures[0].reason, "a file with this name already exists");
  EXPECT_EQ(failures[1].to, "C:\\m\\d?.mp3");
  EXPECT_EQ(failures[1].reason, "the name holds a character that file names cannot hold");
  EXPECT_EQ(failures[2].from, e);
  EXPECT_EQ(failures[2].reason, "The system cannot find the file specified.");
  EXPECT_EQ(failures[3].from, h);
  // A folder in the way is refused with the same words as a file.
  EXPECT_EQ(failures[3].reason, "a file with this name already exists");

  EXPECT_FALSE(Exists(a));
  // The bytes show that the file was moved, not made anew, and the path shows that the blanks
  // around the typed name are gone.
  EXPECT_EQ(fs.Bytes("C:\\m\\A new.mp3"), "A");
  EXPECT_EQ(fs.Bytes(b), "B");
  EXPECT_EQ(fs.Bytes(c), "C");
  EXPECT_EQ(fs.Bytes(d), "D");
  EXPECT_EQ(fs.Bytes(f), "F");
  EXPECT_EQ(fs.Bytes(h), "H");
  // The spelling changed, on disk and in the list.
  std::vector<std::string> names;
  // Paths are matched without regard to case, so asking whether the file exists could not tell the
  // spellings apart. The listing gives the name as it is stored.
  fs.List("C:\\m\\g.mp3", [&names](const FolderEntry& entry) { names.push_back(entry.name); });
  EXPECT_EQ(names, std::vector<std::string>{"G.MP3"});
  int passing_names = 0;
  // A change of case alone goes through a name of this form in between, and none may be left
  // behind.
  fs.List("C:\\m\\*.renaming-*", [&passing_names](const FolderEntry&) { ++passing_names; });
  EXPECT_EQ(passing_names, 0);

  // Rows hold the new paths, the failed ones their old ones.
  const std::vector<std::string> paths{"C:\\m\\A new.mp3", b, c, d, e, f, "C:\\m\\G.MP3", h};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].path, paths[i]) << i;
  // The ninth cell belongs to the second listing of a.mp3, which has no rename row of its own and
  // must follow the file all the same.
  const std::vector<std::string> cells{"C:\\m\\A new.mp3", b, c, d, e, f, "C:\\m\\G.MP3", h,
                                       "C:\\m\\A new.mp3"};
  ASSERT_EQ(tracks.FileCount(), 9);
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(tracks.Cell(kFilenameColumn, r), cells[r - 1]) << r;
  EXPECT_EQ(tracks.Cell(kArtistColumn, 9), "listed");

  // Renaming again with the same names changes nothing more.
  const std::vector<RenameFailure> again = RenameFiles(rows, tracks);
  // The renamed rows now ask for the names they already have, so they do nothing. The same four,
  // b, d, e and h, are refused again.
  EXPECT_EQ(again.size(), 4u);
  EXPECT_EQ(fs.Bytes("C:\\m\\A new.mp3"), "A");
}

TEST_F(RenameFilesTest, TheFileSystemsOwnRefusalIsReportedAndTheNextRowGoesOn) {
  const std::string a = Add("a.mp3", "A"), b = Add("b.mp3", "B");
  FaultyFileSystem faulty(fs);
  // Fails the first move and lets the next through, so row 2 shows that the run goes on after a
  // refusal.
  faulty.Inject({FaultOp::kMove, 0, 0, "Access is denied."});
  ScopedFileSystem inner(faulty);
  std::vector<RenameRow> rows{{a, "a1.mp3"}, {b, "b1.mp3"}};
  const std::vector<RenameFailure> failures = RenameFiles(rows, tracks);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].from, a);
  EXPECT_EQ(failures[0].to, "C:\\m\\a1.mp3");
  EXPECT_EQ(failures[0].reason, "Access is denied.");
  EXPECT_EQ(fs.Bytes(a), "A");
  EXPECT_EQ(fs.Bytes("C:\\m\\b1.mp3"), "B");
  // The cell changes only when the move succeeded, so the list still leads to the file.
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), a);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), "C:\\m\\b1.mp3");

  // Another spelling goes through a passing name; when the second step
  // fails, the file gets its old name back.
  faulty.Inject({FaultOp::kMove, /*skip=*/1, 0, "Access is denied."});
  std::vector<RenameRow> spelling{{"C:\\m\\b1.mp3", "B1.mp3"}};
  const std::vector<RenameFailure> second = RenameFiles(spelling, tracks);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].reason, "Access is denied.");
  std::vector<std::string> names;
  fs.List("C:\\m\\*", [&names](const FolderEntry& entry) { names.push_back(entry.name); });
  // No passing name is left, and the old spelling is back. Folder.mp3 comes from the fixture.
  EXPECT_EQ(names, (std::vector<std::string>{"a.mp3", "b1.mp3", "Folder.mp3"}));
  EXPECT_EQ(spelling[0].path, "C:\\m\\b1.mp3");
}

TEST_F(RenameFilesTest, ARowThatNamesNoFileIsRefusedWithItsReasonAndTheNextGoesOn) {
  // A relative row keeps its folder part as it stands.
  fs.AddFile("sub\\rel.mp3", "relative");
  tracks.AppendTrack("sub\\rel.mp3", "", "");
  // The first: a row blanked by an earlier removal, given a name by the user.
  std::vector<RenameRow> rows{{"", "typed.mp3"}, {"sub\\rel.mp3", "renamed.mp3"}};
  // The blank path is refused before any move, as a bare name joined to no folder would land
  // wherever the current folder happens to be.
  const std::vector<RenameFailure> failures = RenameFiles(rows, tracks);

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].from, "");
  // With no folder to join, the target reported is the typed name alone.
  EXPECT_EQ(failures[0].to, "typed.mp3");
  EXPECT_EQ(failures[0].reason, kFolderUnknownReason);
  EXPECT_EQ(rows[0].path, "");
  EXPECT_EQ(fs.Bytes("sub\\renamed.mp3"), "relative");
  EXPECT_EQ(rows[1].path, "sub\\renamed.mp3");
  // The blank row was not put in the list, so the relative file is in row 1 there, though it is
  // second in rows.
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), "sub\\renamed.mp3");
}

TEST(RenameFailureTextTest, ListsTwentyFailuresThenCountsTheRest) {
  std::vector<RenameFailure> failures{{"C:\\a.mp3", "C:\\b.mp3", "why"}};
  EXPECT_EQ(RenameFailureText(failures), "Can not rename file(s):\rC:\\a.mp3 -> C:\\b.mp3: why");

  failures.clear();
  // Grows for the first 20 failures while the list goes on to 23, so it ends as the part that the
  // three texts below share.
  std::string expected = "Can not rename file(s):";
  for (int i = 1; i <= 23; ++i) {
    const std::string n = std::to_string(i);
    failures.push_back({"o" + n, "t" + n, "r" + n});
    if (i <= 20) expected += "\ro" + n + " -> t" + n + ": r" + n;
  }
  // Exactly 20 gives no closing line. From 21 on the rest is counted: 21 - 20 is "1 more", 23 - 20
  // is "3 more".
  EXPECT_EQ(RenameFailureText({failures.begin(), failures.begin() + 20}), expected);
  EXPECT_EQ(RenameFailureText({failures.begin(), failures.begin() + 21}),
            expected + "\r... and 1 more");
  EXPECT_EQ(RenameFailureText(failures), expected + "\r... and 3 more");
}

}  // namespace
}  // namespace tarvolin
