// The "File Info" page's behaviour on real files in a temporary folder:
// showing a row's tags and "Update", with the status bar's size text as the
// main window sets it on a row change.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/text_codec.h"
#include "platform/ui/dialogs.h"
#include "platform/win32_file_system.h"
#include "tags/genres.h"
#include "tags/id3v1.h"
#include "tags/ui/file_info_page.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/file_info_controls.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/tags/file_info_page_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using testing::ClosedByEveryone;
using testing::FileInfoPageTest;
using testing::Id3v2Frame;
using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::InfoBox;
using testing::InfoCheck;
using testing::InfoGenres;
using testing::InfoTexts;
using testing::kId3v1Boxes;
using testing::kId3v2Boxes;
using testing::MakeTrailer;
using testing::Padded;
using testing::ScopedTagCodePage;
using testing::SilentFrames;
using testing::TempFolder;
using testing::Type;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

// Drives the page through its controls on real files and compares the bytes on disk, the boxes,
// the row's cells and the messages. A test writes files into dir, calls Load to list them and show
// row 1, edits the boxes and calls Update, which after a success goes on to the next row. Showing
// that row can refill the groups, so some tests turn read_tag off to look at the boxes after an
// update. The ID3v1 tag is the last 128 bytes of a file, so the checks find its fields by offsets
// from the size of the audio.
TEST_F(FileInfoPageTest, ShowsTheId3v1TagAndRewritesTheCellsOfAFileWithoutId3v2) {
  struct Case {
    const char* name;
    std::string trailer;  // empty: the file has no tag
    bool alphabetical;    // the genre box's order
    bool ticked;
    std::vector<std::string> edits;  // id3v1_title_box_ to id3v1_comment_box_, id3v1_track_box_
    // Entry 0 is the empty one, so in table order genre n sits at n + 1: 17 at 18 and 0 at 1.
    // Genre 255 selects entry 0, while a file without a tag leaves nothing selected, -1. The value
    // -2 is the test's own mark for an index it does not check.
    int genre_index;                 // id3v1_genre_list_'s selected entry
    const char* genre_text;
  };
  const Case cases[] = {
      {"NUL-padded tag",
       MakeTrailer({"Song", "Band", "Album", "1999", "Nice", 9, 17, '\0'}),
       false,
       true,
       {"Song", "Band", "Album", "1999", "Nice", "9"},
       18,
       "Rock"},
      // Blank-padded with a track number: the comment ends in NUL and 9, so
      // trimming leaves its blanks, and the edit ends the text at the NUL.
      {"alphabetical genres, blank padding",
       MakeTrailer({"Song", "Band", "Album", "1999", "Nice", 9, 17}),
       true,
       true,
       {"Song", "Band", "Album", "1999", "Nice" + std::string(24, ' '), "9"},
       -2,  // wherever "Rock" sorts
       "Rock"},
      {"no genre, track 0",
       MakeTrailer({"Title", "Artist", "", "", "", 0, 255}),
       false,
       true,
       {"Title", "Artist", "", "", "", ""},
       0,
       ""},
      // An edit box ends its text at a NUL.
      {"NUL inside the title",
       MakeTrailer({std::string("ab\0cd", 5), "Band", "", "", "", -1, 0}),
       false,
       true,
       {"ab", "Band", "", "", "", ""},
       1,
       "Blues"},
      {"neither tag", "", false, false, {"", "", "", "", "", ""}, -1, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(std::string(c.name) + ".mp3", SilentFrames(2) + c.trailer);
    // The order is set before the file is loaded because reordering drops the selection: after
    // Load it would lose the genre just shown. Passing false also undoes the order the sorted case
    // left behind.
    AlphabetClick(InfoGenres(host, FileInfoPage::kId3v1GenreList), c.alphabetical);
    Load({path});
    EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), path);
    EXPECT_EQ(InfoCheck(host, FileInfoPage::kId3v1Check).Checked(), c.ticked);
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Enabled(), c.ticked);
    const std::vector<std::string> edits = InfoTexts(host, kId3v1Boxes);
    EXPECT_EQ(edits, c.edits);
    EXPECT_EQ(SelectedGenre(InfoGenres(host, FileInfoPage::kId3v1GenreList)), c.genre_text);
    if (c.genre_index != -2) {
      EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).ItemIndex(), c.genre_index);
    }
    if (!c.ticked) {
      EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).Text(), "");
    }
    // No ID3v2 tag: the cells follow the ID3v1 group.
    EXPECT_EQ(ArtistCell(1), c.edits[1]);
    EXPECT_EQ(TitleCell(1), c.edits[0]);
    EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  }
  AlphabetClick(InfoGenres(host, FileInfoPage::kId3v1GenreList), true);
  // The sorted case did test another order.
  EXPECT_NE(InfoGenres(host, FileInfoPage::kId3v1GenreList).Item(18), "Rock");
}

// The file carries both tags with different texts, so a box filled from the wrong one shows at
// once.
TEST_F(FileInfoPageTest, ShowsTheId3v2GroupAndKeepsTheCellsOfItsFile) {
  // The comment frame is built by hand: an encoding byte of 0, the language "eng" and an empty
  // description ended by a NUL come before the text. The length 5 is needed since the literal
  // holds NULs, at the first of which a plain C string would end.
  const std::string frames =
      Id3v2TextFrame(3, "TIT2", "V2 Title") + Id3v2TextFrame(3, "TPE1", "V2 Artist") +
      Id3v2TextFrame(3, "TALB", "V2 Album") + Id3v2TextFrame(3, "TYER", "2001") +
      Id3v2Frame(3, "COMM", std::string("\0eng\0", 5) + "V2 comment") +
      Id3v2TextFrame(3, "TRCK", "5/12");
  const std::string v1 = MakeTrailer({"V1 Title", "V1 Artist", "", "", "", 2, 0});
  struct Case {
    const char* genre_frame;  // nullptr: no genre frame
    int index;                // id3v2_genre_list_'s selected entry
    const char* text;         // what the box shows: a name the list lacks as it is
  };
  // A reference by number shows the list's own spelling, so "(17)rock" selects entry 18, "Rock". A
  // name the list lacks selects nothing, -1, but still stands in the box as text, so it is not
  // lost from view.
  const Case cases[] = {{"(17)rock", 18, "Rock"}, {nullptr, 0, ""}, {"Chiptune", -1, "Chiptune"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genre_frame ? c.genre_frame : "no genre");
    const std::string genre = c.genre_frame ? Id3v2TextFrame(3, "TCON", c.genre_frame) : "";
    const std::string path =
        dir.Write("v2.mp3", Id3v2Tag(3, frames + genre) + SilentFrames(2) + v1);
    Load({path});
    EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
    const std::vector<std::string> edits = InfoTexts(host, kId3v2Boxes);
    EXPECT_EQ(edits, (std::vector<std::string>{"V2 Title", "V2 Artist", "V2 Album", "2001",
                                               "V2 comment", "5/12"}));
    EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).ItemIndex(), c.index);
    EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).Text(), c.text);
    // The ID3v1 group shows the trailer; the cells stay as loaded.
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "V1 Title");
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TrackBox).Text(), "2");
    // The cells keep the texts the list was loaded with, because a file with an ID3v2 tag does not
    // take its cells from the ID3v1 group.
    EXPECT_EQ(ArtistCell(1), "loaded artist");
    EXPECT_EQ(TitleCell(1), "loaded title");
  }
  // A file without ID3v2 empties the group.
  Load({dir.Write("v1.mp3", SilentFrames(2) + v1)});
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_EQ(InfoTexts(host, kId3v2Boxes), std::vector<std::string>(6, ""));
  // An ID3v2 group without a tag rests on the empty entry, 0, unlike the ID3v1 genre box, which an
  // untagged file leaves at -1.
  EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).ItemIndex(), 0);
  EXPECT_EQ(ArtistCell(1), "V1 Artist");
}

// Both groups show their texts whole: the ID3v1 fields decoded from the
// tag code page, the ID3v2 frames from UTF-16 and UTF-8; a file with a
// Cyrillic name is found and read.
TEST_F(FileInfoPageTest, ShowsTagsInEveryScript) {
  // The expected texts are built in UTF-8, and with another active code page the boxes could not
  // hold Cyrillic and Japanese side by side.
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  ScopedTagCodePage scope(1251);
  const std::u16string kino = u"\u041A\u0438\u043D\u043E";
  const std::u16string blood =
      u"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438";
  // The bytes are Cyrillic in code page 1251, one per letter, so they match blood and kino only
  // while the scope above is in force. It has to outlive both loads below.
  const std::string v1 = MakeTrailer({"\xC3\xF0\xF3\xEF\xEF\xE0 \xEA\xF0\xEE\xE2\xE8",
                                      "\xCA\xE8\xED\xEE", "", "1988", "", 3, 17, '\0'});
  const std::string name = TextFromUtf16(kino + u" - " + blood + u".mp3");
  // UTF-16 with a mark (Japanese), and UTF-8 (Cyrillic).
  const std::string frames =
      Id3v2Frame(3, "TIT2", std::string("\x01\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A", 9)) +
      Id3v2Frame(3, "TPE1", "\x03" + TextFromUtf16(kino));
  // The ID3v2 title is Japanese while the trailer is read as 1251: the frames name their own
  // encoding and must not go through the tag code page.
  Load({dir.Write(name, Id3v2Tag(3, frames) + SilentFrames(2) + v1)});
  EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), dir / name);
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), TextFromUtf16(blood));
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1ArtistBox).Text(), TextFromUtf16(kino));
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1YearBox).Text(), "1988");
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TrackBox).Text(), "3");
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(),
            TextFromUtf16(u"\u65E5\u672C\u8A9E"));
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2ArtistBox).Text(), TextFromUtf16(kino));
  // Without ID3v2 the row's cells take the ID3v1 texts.
  Load({dir.Write(TextFromUtf16(kino + u".mp3"), SilentFrames(2) + v1)});
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_EQ(TitleCell(1), TextFromUtf16(blood));
  EXPECT_EQ(ArtistCell(1), TextFromUtf16(kino));
}

// Loading the good file first gives the ID3v2 group a text to keep. Without it, an emptied group
// and an untouched one would look the same.
TEST_F(FileInfoPageTest, TheId3v1ReadErrorLeavesAfterThePathIsShown) {
  const std::string v2 =
      dir.Write("v2.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Kept")) + SilentFrames(1));
  const std::string locked = dir.Write("locked.mp3", SilentFrames(1) + MakeTrailer({"T", "A"}));
  Load({v2, locked});
  ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(), "Kept");
  // With reading off, the move to the second row does not read the file, so the groups still hold
  // the first file's tags when the fault is put in place.
  read_tag = false;
  tracks.SetCurrentRow(2);
  // The row change may already have set the path. This marker makes sure that the path found at
  // the end was written by the call under test.
  InfoBox(host, FileInfoPage::kPathBox).SetText("before");
  FaultyFileSystem faulty(WindowsFiles());
  ScopedFileSystem files(faulty);
  // The fault is bound to this one path and stays active after it has fired, so a second attempt
  // to open the file would fail as well.
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "Access is denied", /*once=*/false, locked});
  try {
    // The page is called directly so that its exception reaches the test.
    page.ShowCurrentRow(tracks, true);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), "Access is denied");
  }
  // Stopped at the ID3v1 read: the path is shown, the ID3v2 group and the
  // row's cells are untouched.
  EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), locked);
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(), "Kept");
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_EQ(ArtistCell(2), "loaded artist");
  EXPECT_EQ(TitleCell(2), "loaded title");
}

TEST_F(FileInfoPageTest, ReadTagOnClickOffKeepsTheGroupsAndUpdateWritesThemIntoTheNewFile) {
  const std::string audio = SilentFrames(2);
  const std::string first =
      dir.Write("first.mp3", audio + MakeTrailer({"First", "Band A", "Album", "2000", "", 3, 17}));
  // The second file has no tag, so whatever ends up in it can have come from the boxes alone.
  const std::string second = dir.Write("second.mp3", audio);
  Load({first, second});
  read_tag = false;
  // Load opened files itself; resetting the counters here makes the check below count the row
  // change and nothing before it.
  WindowsFiles().Calls().Reset();
  tracks.SetCurrentRow(2);
  EXPECT_EQ(WindowsFiles().Calls().open, 0u) << "nothing was read";
  EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), second);
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "First");
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TrackBox).Text(), "3");
  EXPECT_EQ(SelectedGenre(InfoGenres(host, FileInfoPage::kId3v1GenreList)), "Rock");
  // The groups still belong to the first file, so the cells must not follow them yet. They do so
  // after Update has written those texts into this file.
  EXPECT_EQ(TitleCell(2), "loaded title");

  Update();
  // The trailer is appended behind the audio, with every field taken from the first file, down to
  // track 3 and genre 17.
  EXPECT_EQ(TempFolder::Read(second),
            audio + MakeTrailer({"First", "Band A", "Album", "2000", "", 3, 17}));
  EXPECT_EQ(ArtistCell(2), "Band A");
  EXPECT_EQ(TitleCell(2), "First");
  // On to the spare row, which empties the groups whatever the option says.
  EXPECT_EQ(tracks.Row(), 3);
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "");
  // The spare row has no file, and the path box goes on showing the last one.
  EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), second);
}

TEST_F(FileInfoPageTest, UpdateWritesEveryFieldAndTheTrackNumber) {
  const std::string long_comment = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  struct Case {
    const char* track;  // typed into id3v1_track_box_
    std::string comment;
    // Offsets into the 128-byte trailer. The comment starts at 97, so these are its last two
    // bytes: a NUL at 125 marks the byte at 126 as a track number; otherwise both belong to the
    // comment.
    uint8_t byte125, byte126;
    const char* shown;  // id3v1_track_box_ afterwards
    uint8_t read_back;  // the track number a read then finds
  };
  // A typed "0" still counts as a number and puts the NUL at 125, where an empty box would leave
  // the comment's blank. Without digits the two bytes are the comment's own end, here '2' and '3'.
  const Case cases[] = {
      {"1a2", "Comment", 0, 12, "12", 12},
      {"0", "Comment", 0, 0, "0", 0},
      {"255", "Comment", 0, 255, "255", 255},
      // No digits: the comment keeps all 30 bytes.
      {"", long_comment, '2', '3', "", 0},
      {"x-", long_comment, '2', '3', "", 0},
  };
  const std::string audio = SilentFrames(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    const std::string path =
        dir.Write("a.mp3", audio + MakeTrailer({"Old title", "Old artist", "Old album", "1980",
                                                "Old comment", 4, 42}));
    const std::string next = dir.Write("b.mp3", audio);
    // The round before turned this off, and Load has to read the old tag again for the check box
    // to be ticked by the file and not by leftovers.
    read_tag = true;
    Load({path, next});
    ASSERT_TRUE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
    InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("New title");
    InfoBox(host, FileInfoPage::kId3v1ArtistBox).SetText("New artist");
    InfoBox(host, FileInfoPage::kId3v1AlbumBox).SetText("");  // an emptied edit clears its field
    InfoBox(host, FileInfoPage::kId3v1YearBox).SetText("2024");
    InfoBox(host, FileInfoPage::kId3v1CommentBox).SetText(c.comment);
    InfoBox(host, FileInfoPage::kId3v1TrackBox).SetText(c.track);
    SelectGenre(InfoGenres(host, FileInfoPage::kId3v1GenreList), "Rock");
    // Off, so that showing the next row leaves the edits as Update left them.
    read_tag = false;
    Update();

    // The parts add up to 128 bytes: 3 + 30 + 30 + 30 + 4 + 30 + 1. The last one, 0x11, is genre
    // 17, "Rock". The next two lines then put the case's bytes over the end of the comment, which
    // for the long comment changes nothing.
    std::string trailer = "TAG" + Padded("New title", 30) + Padded("New artist", 30) +
                          Padded("", 30) + "2024" + Padded(c.comment, 30) + '\x11';
    trailer[125] = static_cast<char>(c.byte125);
    trailer[126] = static_cast<char>(c.byte126);
    EXPECT_EQ(TempFolder::Read(path), audio + trailer);
    // After a successful update the box shows the digits that were taken: "1a2" has become "12"
    // and "x-" is empty.
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TrackBox).Text(), c.shown);
    EXPECT_EQ(tracks.Row(), 2);
    EXPECT_EQ(ArtistCell(1), "New artist");
    EXPECT_EQ(TitleCell(1), "New title");
    EXPECT_EQ(ReadId3v1Tag(path).Track, c.read_back);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The edits' limits count characters, whatever their bytes; "Update" writes
// them in the tag code page, "?" for what it lacks (once the user agreed to
// that), each field cut before the first character that does not fit
// whole, the comment before a track number at 28 bytes.
TEST_F(FileInfoPageTest, UpdateWritesTypedTextsInTheTagCodePageCutAtCharacters) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  std::u16string japanese = u"a";
  // This makes 37 characters, more than the 30 the boxes take, and the leading "a" puts the
  // two-byte characters of 932 at odd offsets, so that the 30-byte limit falls inside one.
  for (int i = 0; i < 12; ++i) japanese += u"\u65E5\u672C\u8A9E";
  const std::string nihongo = "\x93\xFA\x96\x7B\x8C\xEA";  // the three characters in 932
  struct Case {
    unsigned code_page;
    std::u16string typed;  // into the title and the comment
    const char* track;
    std::string title, comment;  // the fields' 30 bytes on disk
    bool asked = false;          // about the characters the code page lacks, answered Yes
  };
  // The same Cyrillic text runs through 1251 and 1252 to separate cutting from replacing: in 1251
  // its letters are kept, in 1252 they turn into "?". With a track number the title keeps its 30
  // bytes and only the comment shrinks.
  const Case cases[] = {
      {1251, std::u16string(35, u'\u0416'), "", std::string(30, '\xC6'), std::string(30, '\xC6')},
      {1252, std::u16string(35, u'\u0416'), "", std::string(30, '?'), std::string(30, '?'), true},
      {1251, std::u16string(35, u'\u0416'), "7", std::string(30, '\xC6'),
       std::string(28, '\xC6') + std::string(1, '\0') + "\x07"},
      // 1 + 14 x 2 bytes; before a track number 1 + 13 x 2.
      {932, japanese, "", "a" + nihongo + nihongo + nihongo + nihongo + "\x93\xFA\x96\x7B ",
       "a" + nihongo + nihongo + nihongo + nihongo + "\x93\xFA\x96\x7B "},
      {932, japanese, "9", "a" + nihongo + nihongo + nihongo + nihongo + "\x93\xFA\x96\x7B ",
       "a" + nihongo + nihongo + nihongo + nihongo + "\x93\xFA" + " " + std::string(1, '\0') +
           "\x09"},
  };
  const std::string audio = SilentFrames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code_page) + " track " + c.track);
    ScopedTagCodePage scope(c.code_page);
    const std::string path = dir.Write("a.mp3", audio + MakeTrailer({"Old", "Old"}));
    read_tag = true;
    Load({path});
    // The text is typed and not set because the limit of a Win32 edit control applies to what the
    // user enters, not to a text the program puts there.
    Type(InfoBox(host, FileInfoPage::kId3v1TitleBox), TextFromUtf16(c.typed));
    Type(InfoBox(host, FileInfoPage::kId3v1CommentBox), TextFromUtf16(c.typed));
    // 30 characters stay of what was typed: 60 bytes of Cyrillic, 88 of Japanese.
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(),
              TextFromUtf16(c.typed.substr(0, 30)));
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1CommentBox).Text(),
              TextFromUtf16(c.typed.substr(0, 30)));
    InfoBox(host, FileInfoPage::kId3v1TrackBox).SetText(c.track);
    read_tag = false;
    // The dialogs object lives as long as the test and gathers the messages of all cases, so a
    // case is judged by how many it adds.
    const size_t messages = dialogs.Messages().size();
    // The answer has to be queued beforehand, as Update asks and waits for the reply within the
    // call.
    if (c.asked) dialogs.AnswerMessage(MessageResult::Yes);
    Update();
    EXPECT_EQ(dialogs.Messages().size(), messages + (c.asked ? 1 : 0));
    const std::string bytes = TempFolder::Read(path);
    // An existing trailer is replaced in place; a second one appended would make the file 128
    // bytes longer.
    ASSERT_EQ(bytes.size(), audio.size() + 128);
    EXPECT_EQ(bytes.substr(audio.size() + 3, 30), c.title);
    EXPECT_EQ(bytes.substr(audio.size() + 97, 30), c.comment);
    // The row takes the text as typed; a read gives what the file holds.
    EXPECT_EQ(TitleCell(1), TextFromUtf16(c.typed.substr(0, 30)));
    // The expected text is decoded from the same 30 bytes under the same code page. For 1252 that
    // is a row of "?", while the cell above still has the Cyrillic letters.
    EXPECT_EQ(TrimTagText(ReadId3v1Tag(path).Title), TrimTagText(TagBytesToText(c.title)));
  }
  // One message in total: the 1252 case alone asks.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  const std::string asked =
      "The tag code page (1252) cannot hold every character of the title and comment for the "
      "ID3v1 tag of " +
      (dir / "a.mp3") + ":";
  // Only the start is compared, up to the colon after the path.
  EXPECT_EQ(dialogs.Messages()[0].text.substr(0, asked.size()), asked);
}

TEST_F(FileInfoPageTest, UpdateWithTheBoxUntickedRemovesOnlyATagAndMovesOn) {
  const std::string audio = SilentFrames(3);
  // The untagged round matters because a removal that simply cut 128 bytes would take them from
  // the audio.
  for (const bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "tagged" : "untagged");
    const std::string path =
        dir.Write("a.mp3", audio + (tagged ? MakeTrailer({"Title", "Artist"}) : ""));
    Load({path, dir.Write("b.mp3", audio)});
    EXPECT_EQ(InfoCheck(host, FileInfoPage::kId3v1Check).Checked(), tagged);
    InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(false);
    // An edit made while the box is unticked must reach neither the file nor the cells.
    InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("Not written");
    // Taken before the update, since the tagged and the untagged file start with different cells.
    const std::string artist = ArtistCell(1), title = TitleCell(1);
    Update();
    EXPECT_EQ(TempFolder::Read(path), audio);  // 128 bytes shorter, or unchanged
    EXPECT_EQ(tracks.Row(), 2);
    EXPECT_EQ(ArtistCell(1), artist);
    EXPECT_EQ(TitleCell(1), title);
  }
}

TEST_F(FileInfoPageTest, UpdateOnTheLastFileRowMovesToTheSpareRowAndEmptiesBothGroups) {
  const std::string path = dir.Write(
      "a.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "V2") + Id3v2TextFrame(3, "TCON", "Rock")) +
                   SilentFrames(2) + MakeTrailer({"V1", "Band", "", "", "", 7, 17}));
  // With a single file, row 1 is the last file row and row 2 the spare one.
  Load({path});
  ASSERT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  // Checked first, so that the 0 expected later proves a reset and not a genre that was never
  // shown. Entry 18 is genre 17, as in the ID3v1 list.
  ASSERT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).ItemIndex(), 18);
  Update();
  EXPECT_EQ(tracks.Row(), 2);
  EXPECT_EQ(status, "");
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_FALSE(InfoBox(host, FileInfoPage::kId3v1TitleBox).Enabled());
  EXPECT_EQ(InfoTexts(host, kId3v1Boxes), std::vector<std::string>(6, ""));
  EXPECT_EQ(InfoTexts(host, kId3v2Boxes), std::vector<std::string>(6, ""));
  // Both genre boxes go to the empty entry here, not to -1 as the ID3v1 box does for a file
  // without a tag.
  EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).ItemIndex(), 0);
  EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).ItemIndex(), 0);
  EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), path);  // kept
}

TEST_F(FileInfoPageTest, UpdateGivesAnUntaggedFileTheBoxChoiceOr255NeverItsAudioByte) {
  // kAsShown and kReordered both end with no selection, index -1, one on an untagged and the other
  // on a tagged file; kEmptyEntry is a real selection of entry 0.
  enum class Box { kAsShown, kRock, kEmptyEntry, kReordered };
  struct Case {
    const char* name;
    bool tagged;  // with genre 42
    Box box;
    uint8_t genre;
  };
  // With nothing selected, a tagged file keeps its own genre, 42, and an untagged one gets 255. A
  // selected entry wins in both kinds of file.
  const Case cases[] = {
      {"untagged, Rock chosen", false, Box::kRock, 17},
      {"untagged, none selected", false, Box::kAsShown, 255},
      {"untagged, empty entry", false, Box::kEmptyEntry, 255},
      {"tagged, none selected", true, Box::kReordered, 42},
      {"tagged, Rock chosen", true, Box::kRock, 17},
  };
  // Ends in byte 3, a genre ("Dance") that must not be taken over.
  const std::string audio = SilentFrames(3);
  // Guards the premise of the test: an untagged file's last byte sits where a tag would have its
  // genre, so taking it over would give 3 and not 255.
  ASSERT_EQ(audio.back(), '\3');
  const std::string other =
      dir.Write("other.mp3", audio + MakeTrailer({"Other", "", "", "", "", -1, 9}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string old = c.tagged ? MakeTrailer({"Old", "", "", "", "", -1, 42}) : "";
    const std::string path = dir.Write("a.mp3", audio + old);
    Load({path, dir.Write("b.mp3", audio)});
    switch (c.box) {
      case Box::kAsShown:
        // As an untagged file leaves it.
        ASSERT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).ItemIndex(), -1);
        break;
      case Box::kRock:
        SelectGenre(InfoGenres(host, FileInfoPage::kId3v1GenreList), "Rock");
        break;
      case Box::kEmptyEntry:
        InfoGenres(host, FileInfoPage::kId3v1GenreList).SetItemIndex(0);
        break;
      case Box::kReordered:
        // The two clicks bring back the original order but not the selection, which leaves a
        // tagged file with no genre chosen.
        AlphabetClick(InfoGenres(host, FileInfoPage::kId3v1GenreList), true);
        AlphabetClick(InfoGenres(host, FileInfoPage::kId3v1GenreList), false);
        ASSERT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).ItemIndex(), -1);
        break;
    }
    // The untagged file left the group unticked, and Update would then have nothing to write.
    InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(true);
    InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("New");
    // Another file's read since (the now-playing refresh), of genre 9.
    ASSERT_EQ(ReadId3v1Tag(other).Genre, 9);
    Update();
    const std::string bytes = TempFolder::Read(path);
    ASSERT_EQ(bytes.size(), audio.size() + 128);
    EXPECT_EQ(bytes.substr(0, audio.size()), audio);
    EXPECT_EQ(bytes.substr(audio.size(), 33), "TAG" + Padded("New", 30));
    // The genre is the trailer's last byte, compared as unsigned because 255 in a signed char
    // would read as -1.
    EXPECT_EQ(static_cast<uint8_t>(bytes.back()), c.genre);
    EXPECT_EQ(tracks.Row(), 2);
  }
}

TEST_F(FileInfoPageTest, FailedUpdateShowsTheErrorAndLeavesTheFileAndTheRow) {
  const std::string audio = SilentFrames(3);
  const std::string tagged = audio + MakeTrailer({"Old", "Band", "", "", "", 5, 17});
  struct Case {
    const char* name;
    std::string bytes;
    Fault fault;
    bool write;  // id3v1_check_
  };
  // The cases fail at different stages: reading the file, opening it for writing, part way through
  // a write, and cutting the tag off. The last one needs the box unticked, since that is what
  // makes Update remove a tag.
  const Case cases[] = {
      {"read fails", tagged, Fault{FaultOp::kRead, 0, 0, "The device is not ready"}, true},
      {"read-only", tagged, Fault{FaultOp::kOpenWrite, 0, 0, "Access is denied"}, true},
      {"write fails midway, tagged", tagged, Fault{FaultOp::kWrite, 0, 40, "Disk full"}, true},
      {"write fails midway, untagged", audio, Fault{FaultOp::kWrite, 0, 40, "Disk full"}, true},
      {"cut fails", tagged, Fault{FaultOp::kTruncate, 0, 0, "Cannot cut"}, false},
  };
  read_tag = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(std::string(c.name) + ".mp3", c.bytes);
    Load({path, dir.Write("next.mp3", audio)});
    InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(c.write);
    InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("New");
    InfoBox(host, FileInfoPage::kId3v1TrackBox).SetText("3");

    // A fresh set of dialogs per case starts with no messages, so the count of 1 below belongs to
    // this update.
    ui::ScriptedDialogs box;
    ui::ScopedDialogs box_scope(box);
    box.AnswerMessage(ui::MessageResult::Ok);
    FaultyFileSystem faulty(WindowsFiles());
    {
      // The faulty file system is in force for this block alone and is put in after Load, so the
      // fault meets Update and not the reading that shows the row.
      ScopedFileSystem files(faulty);
      faulty.Inject(c.fault);
      Update();
    }
    // Makes sure that the planned fault was really met; otherwise the case would say nothing about
    // that stage.
    EXPECT_TRUE(faulty.AllFired());
    // The message names the file, then the system's text.
    const std::string text = path + "\r" + c.fault.text;
    ASSERT_EQ(box.Messages().size(), 1u);
    EXPECT_EQ(box.Messages()[0], (MessageBoxArgs{WithFullStop(text), AppTitle, MessageIcon::Error,
                                                 MessageButtons::Ok}));
    EXPECT_EQ(tracks.Row(), 1);
    // This holds for a write that stops part way as well: the tagged file has its old trailer back
    // and the untagged one has no piece of a new trailer left at its end.
    EXPECT_EQ(TempFolder::Read(path), c.bytes);
    // A handle still open after the error would keep others from the file, so the failing path has
    // to close it too.
    EXPECT_TRUE(ClosedByEveryone(path));
  }
}

// A file too short for a trailer shows as untagged, and "Update" appends
// one, as to any untagged file.
TEST_F(FileInfoPageTest, AFileShorterThanATrailerShowsNoTagAndUpdateAppendsOne) {
  // 50 bytes are fewer than the 128 of a trailer, so there is no room to look for one; that must
  // count as no tag and not as an error.
  const std::string shorter = dir.Write("short.mp3", std::string(50, 'x'));
  Load({shorter, dir.Write("next.mp3", SilentFrames(1))});
  EXPECT_EQ(dialogs.Messages().size(), 0u);
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "");
  InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(true);
  InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("Now tagged");
  Update();
  EXPECT_EQ(dialogs.Messages().size(), 0u);
  const std::string bytes = TempFolder::Read(shorter);
  ASSERT_EQ(bytes.size(), 50u + 128u);
  EXPECT_EQ(bytes.substr(0, 50), std::string(50, 'x'));
  // The new trailer starts right behind the old content: three bytes of "TAG" and the ten of the
  // title.
  EXPECT_EQ(bytes.substr(50, 13), "TAGNow tagged");
  EXPECT_EQ(static_cast<uint8_t>(bytes.back()), 255);  // no genre chosen
  EXPECT_EQ(tracks.Row(), 2);
  EXPECT_EQ(TitleCell(1), "Now tagged");
}

TEST_F(FileInfoPageTest, TrackNumberAbove255IsRefused) {
  const std::string audio = SilentFrames(2);
  const std::string tagged = audio + MakeTrailer({"Old", "Band", "", "", "", 5, 17});
  const std::string path = dir.Write("a.mp3", tagged);
  Load({path, dir.Write("b.mp3", audio)});
  // A valid edit next to the bad number: the refusal has to come before any field is written, or
  // the new title would be in the file.
  InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("New");
  InfoBox(host, FileInfoPage::kId3v1TrackBox).SetText("3x00");
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  Update();
  ExpectStandardError("Track number 300 is too large: at most 255.");
  EXPECT_EQ(TempFolder::Read(path), tagged);
  EXPECT_EQ(tracks.Row(), 1);
  // The typed text stays as it was, so the user can correct it. A successful update would have
  // reduced it to its digits.
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TrackBox).Text(), "3x00");
  EXPECT_EQ(TitleCell(1), "Old");

  // Removing the tag uses no track number: nothing to refuse.
  InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(false);
  // The box still holds "3x00" at this point, which shows that the number is checked for a write
  // alone.
  Update();
  EXPECT_EQ(TempFolder::Read(path), audio);
  EXPECT_EQ(tracks.Row(), 2);
  // Still the one message from the refusal above; the removal added none.
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST_F(FileInfoPageTest, AMissingFileShowsNothingAndUpdateLeavesItAndTheSpareRowAlone) {
  // This only joins a name to the folder; no file is created.
  const std::string missing = dir / "missing.mp3";
  const std::string existing = dir.Write("b.mp3", SilentFrames(2) + MakeTrailer({"T", "A"}));
  Load({existing, missing});
  tracks.SetCurrentRow(2);
  EXPECT_EQ(status, "");
  EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "");
  // A missing file empties the cells, including the texts the list was loaded with.
  EXPECT_EQ(ArtistCell(2), "");
  EXPECT_EQ(TitleCell(2), "");

  // Ticking the box and typing a title ask for a write, so that Update has every reason to create
  // the file if it did not look for it first.
  InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(true);
  InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("New");
  Update();
  // The row stays, unlike after an update that had a file to work on.
  EXPECT_EQ(tracks.Row(), 2);
  // INVALID_FILE_ATTRIBUTES means here that there is still no such file: Update has not created
  // one.
  EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(TitleCell(2), "");

  tracks.SetCurrentRow(3);  // the spare row
  InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(true);
  Update();
  EXPECT_EQ(tracks.Row(), 3);
  // Row 0, the two files and the spare row. Update on the spare row adds none.
  EXPECT_EQ(tracks.RowCount(), 4);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Showing a file reads it and changes nothing: a read-only, hidden or
// system file keeps those attributes (so a later write is not let through
// by the read), and its bytes and modification time stay.
TEST_F(FileInfoPageTest, ShowingAReadOnlyFileLeavesItReadOnly) {
  constexpr DWORD kThree = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const std::string audio = SilentFrames(2);
  const std::string v1_only =
      dir.Write("v1.mp3", audio + MakeTrailer({"Locked", "Band", "", "2001", "", 4, 17}));
  const std::string both = dir.Write(
      "both.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Two")) + audio + MakeTrailer({"One"}));
  // The file with both tags is in the table because showing it takes two reads, and either could
  // disturb the attributes.
  const struct {
    const std::string& path;
    DWORD attributes;
  } cases[] = {{v1_only, FILE_ATTRIBUTE_READONLY}, {v1_only, kThree}, {both, kThree}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The attributes are set before the first snapshot, so that the snapshot describes the file
    // exactly as the page finds it.
    ASSERT_TRUE(SetFileAttributesA(c.path.c_str(), c.attributes));
    WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
    ASSERT_TRUE(GetFileAttributesExA(c.path.c_str(), GetFileExInfoStandard, &before));
    const std::string bytes = TempFolder::Read(c.path);
    Load({c.path});
    EXPECT_EQ(InfoBox(host, FileInfoPage::kPathBox).Text(), c.path);
    EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(),
              c.path == v1_only ? "Locked" : "One");
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(), c.path == both ? "Two" : "");
    ASSERT_TRUE(GetFileAttributesExA(c.path.c_str(), GetFileExInfoStandard, &after));
    // Masked to the three attributes under test, as Windows may set others, such as the archive
    // bit, on the same file.
    EXPECT_EQ(after.dwFileAttributes & kThree, c.attributes);
    // A result of 0 means equal times. It would catch a write that put the same bytes back, which
    // the comparison of the contents cannot see.
    EXPECT_EQ(CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime), 0);
    EXPECT_EQ(TempFolder::Read(c.path), bytes);
    // Cleared for the next case, which may use the same file, and for the clean-up, as Windows
    // does not delete a read-only file through DeleteFile.
    ASSERT_TRUE(SetFileAttributesA(c.path.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace tarvolin
