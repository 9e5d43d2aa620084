// The "File Info" page's ID3v2 group on real files: editing it, the copy
// buttons between the groups, creating and removing the tag, and failures,
// read back by our reader and in the file's bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_journal.h"
#include "platform/text_codec.h"
#include "platform/ui/dialogs.h"
#include "platform/win32_file_system.h"
#include "tags/genres.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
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
using testing::FrameData;
using testing::Id3v2Frame;
using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::InfoBox;
using testing::InfoCheck;
using testing::InfoGenres;
using testing::MakeTrailer;
using testing::ScopedTagCodePage;
using testing::SilentFrames;
using testing::TempFolder;
using testing::Type;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

// Frames no field shows, which every write must keep byte for byte: a
// picture with bytes that look like padding and markers, and a private
// frame.
std::string PictureData() {
  return std::string("\0image/png\0\3\0", 13) + std::string("\x89PNG\r\n\x1A\n\0\0\xFF\xE0\0", 13);
}
std::string PrivateData() { return std::string("tarvolin.test\0\1\2\3", 17); }

// The comment frame's data: ISO-8859-1, language "eng", no description.
std::string CommentData(const std::string& text) { return std::string("\0eng\0", 5) + text; }

// The names of the files in a folder, for checking that nothing was left
// beside the file.
std::vector<std::string> FilesIn(const TempFolder& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir / "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::vector<std::string> Id3v2Texts(const ui::Window& host) {
  return {InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(),
          InfoBox(host, FileInfoPage::kId3v2ArtistBox).Text(),
          InfoBox(host, FileInfoPage::kId3v2AlbumBox).Text(),
          InfoBox(host, FileInfoPage::kId3v2YearBox).Text(),
          InfoBox(host, FileInfoPage::kId3v2TrackBox).Text(),
          InfoGenres(host, FileInfoPage::kId3v2GenreList).Text(),
          InfoBox(host, FileInfoPage::kId3v2CommentBox).Text()};
}

// What our reader reads: title, artist, album, year, track, genre, comment.
std::vector<std::string> ReadBack(const std::string& path) {
  TID3v2 tag;
  tag.ReadId3v2Tag(path);
  if (!tag.Present) return {"<no tag>"};
  return {tag.Title, tag.Artist, tag.Album, tag.Year, std::to_string(tag.Track),
          tag.Genre, tag.Comment};
}

TEST_F(FileInfoPageTest, TheId3v2GroupIsEditableWithTheLimitsOfItsFormat) {
  EXPECT_EQ(ControlIn<ui::GroupBox>(host, FileInfoPage::kId3v2Group).Text(), "ID3v2");
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Enabled());
  EXPECT_EQ(ControlIn<ui::SpeedButton>(host, FileInfoPage::kCopyToId3v2Button).Text(),
            "ID3v1 \u2192 ID3v2");
  EXPECT_EQ(ControlIn<ui::SpeedButton>(host, FileInfoPage::kCopyToId3v1Button).Text(),
            "ID3v2 \u2192 ID3v1");
  const std::vector<ui::Window*> fields = {&InfoBox(host, FileInfoPage::kId3v2TitleBox),
                                           &InfoBox(host, FileInfoPage::kId3v2ArtistBox),
                                           &InfoBox(host, FileInfoPage::kId3v2AlbumBox),
                                           &InfoBox(host, FileInfoPage::kId3v2YearBox),
                                           &InfoBox(host, FileInfoPage::kId3v2CommentBox),
                                           &InfoBox(host, FileInfoPage::kId3v2TrackBox),
                                           &InfoGenres(host, FileInfoPage::kId3v2GenreList)};
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(true);  // runs the reaction
  for (ui::Window* field : fields) EXPECT_TRUE(field->Enabled());
  InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(false);
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());

  // The texts have no small limit; the year four characters; the track a
  // number and a total.
  InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(true);
  const std::string long_text(200, 'x');
  for (ui::Edit* edit :
       {&InfoBox(host, FileInfoPage::kId3v2TitleBox), &InfoBox(host, FileInfoPage::kId3v2ArtistBox),
        &InfoBox(host, FileInfoPage::kId3v2AlbumBox),
        &InfoBox(host, FileInfoPage::kId3v2CommentBox)}) {
    Type(*edit, long_text);
    EXPECT_EQ(edit->Text(), long_text);
  }
  Type(InfoBox(host, FileInfoPage::kId3v2YearBox), "2004-05-01");
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2YearBox).Text(), "2004");
  Type(InfoBox(host, FileInfoPage::kId3v2TrackBox), "12/3456789");
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2TrackBox).Text(), "12/3456");
  // The genre box takes a name its list lacks.
  HWND genre_edit = GetWindow(InfoGenres(host, FileInfoPage::kId3v2GenreList).Handle(), GW_CHILD);
  ASSERT_TRUE(genre_edit);
  for (char c : std::string("Chiptune")) SendMessageA(genre_edit, WM_CHAR, c, 1);
  SendMessageA(InfoGenres(host, FileInfoPage::kId3v2GenreList).Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).Text(), "Chiptune");
  EXPECT_EQ(page.Id3v2Group().fields.genre, "Chiptune");

  // A file with a tag ticks the box, which enables the fields.
  InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(false);
  Load({dir.Write("v2.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "T")) + SilentFrames(1))});
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  for (ui::Window* field : fields) EXPECT_TRUE(field->Enabled());
}

TEST_F(FileInfoPageTest, CopyToId3v2TakesTheId3v1FieldsWithoutWriting) {
  const std::string bytes = SilentFrames(2) + MakeTrailer({"V1 Title", "V1 Artist", "V1 Album",
                                                           "1999", "V1 comment", 7, 17});
  const std::string path = dir.Write("v1.mp3", bytes);
  Load({path});
  ASSERT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  // Before a track number the comment shows the blanks that pad it.
  ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v1CommentBox).Text(),
            "V1 comment" + std::string(18, ' '));
  ClickControl(host, FileInfoPage::kCopyToId3v2Button);
  EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_TRUE(InfoBox(host, FileInfoPage::kId3v2TitleBox).Enabled());
  EXPECT_EQ(Id3v2Texts(host), (std::vector<std::string>{"V1 Title", "V1 Artist", "V1 Album", "1999",
                                                        "7", "Rock", "V1 comment"}));
  // The list's own entry.
  EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).ItemIndex(), 18);
  EXPECT_EQ(TempFolder::Read(path), bytes);

  // A reordered ID3v1 list selects nothing but still shows the genre: that
  // is what is copied. Letters and digits in the track box give its digits.
  AlphabetClick(InfoGenres(host, FileInfoPage::kId3v1GenreList), true);
  ASSERT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).ItemIndex(), -1);
  InfoBox(host, FileInfoPage::kId3v1TrackBox).SetText("1a2");
  InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("Changed");
  ClickControl(host, FileInfoPage::kCopyToId3v2Button);
  EXPECT_EQ(Id3v2Texts(host), (std::vector<std::string>{"Changed", "V1 Artist", "V1 Album", "1999",
                                                        "12", "Rock", "V1 comment"}));
  EXPECT_EQ(TempFolder::Read(path), bytes);
  EXPECT_EQ(tracks.Row(), 1);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// ID3v2 → ID3v1 fits the texts into the ID3v1 boxes, cut between
// characters, and the genre to the ID3v1 list. "Update" then writes only
// the ID3v1 tag (the ID3v2 group is as shown), and the row's cells show the
// ID3v2 tag the file still has.
TEST_F(FileInfoPageTest, CopyToId3v1FitsTheFieldsAndUpdateWritesOnlyTheTrailer) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  ScopedTagCodePage scope(1251);
  const std::u16string zhe(40, u'\u0416');
  std::u16string japanese;
  for (int i = 0; i < 12; ++i) japanese += u"\u65E5\u672C\u8A9E";
  auto utf16 = [](const std::u16string& text) {
    std::string bytes = "\x01\xFF\xFE";
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
  };
  struct Case {
    const char* genre_frame;
    int genre_index;  // id3v1_genre_list_'s entry afterwards, in table order
    uint8_t genre_byte;
  } cases[] = {
      {"Chiptune", 0, 255},  // not in the ID3v1 list: the empty entry
      {"hard rock", 80, 79},
  };
  const std::string audio = SilentFrames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genre_frame);
    const std::string tag = Id3v2Tag(
        3,
        Id3v2Frame(3, "TIT2", utf16(zhe)) + Id3v2TextFrame(3, "TPE1", "V2 Artist") +
            Id3v2TextFrame(3, "TALB", std::string(31, 'a')) + Id3v2TextFrame(3, "TYER", "2004") +
            Id3v2TextFrame(3, "TRCK", "5/12") + Id3v2TextFrame(3, "TCON", c.genre_frame) +
            Id3v2Frame(3, "COMM",
                       std::string("\x01"
                                   "eng\xFF\xFE\0\0",
                                   8) +
                           utf16(japanese).substr(1)) +
            Id3v2Frame(3, "APIC", PictureData()),
        64);
    const std::string path =
        dir.Write("v2.mp3", tag + audio + MakeTrailer({"Old", "Old", "", "", "", 1, 17}));
    Load({path, dir.Write("next.mp3", audio)});
    ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(), TextFromUtf16(zhe));
    ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text(), TextFromUtf16(japanese));
    InfoCheck(host, FileInfoPage::kId3v1Check).SetChecked(false);
    ClickControl(host, FileInfoPage::kCopyToId3v1Button);
    EXPECT_TRUE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
    EXPECT_TRUE(InfoBox(host, FileInfoPage::kId3v1TitleBox).Enabled());
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), TextFromUtf16(zhe.substr(0, 30)));
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1ArtistBox).Text(), "V2 Artist");
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1AlbumBox).Text(), std::string(30, 'a'));
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1YearBox).Text(), "2004");
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1CommentBox).Text(),
              TextFromUtf16(japanese.substr(0, 30)));
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TrackBox).Text(), "5");
    EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v1GenreList).ItemIndex(), c.genre_index);
    EXPECT_EQ(TempFolder::Read(path).substr(0, tag.size()), tag);  // nothing written yet

    read_tag = false;
    // The Japanese comment has no letter in 1251: written as "?" once the
    // user agrees.
    dialogs.AnswerMessage(MessageResult::Yes);
    Update();
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back(),
              (MessageBoxArgs{"The tag code page (1251) cannot hold every character of the "
                              "comment for the ID3v1 tag of " +
                                  path +
                                  ": each character it lacks would be stored as \"?\".\r"
                                  "Yes: write the ID3v1 tag anyway, with \"?\" for those "
                                  "characters.\r"
                                  "No: leave the ID3v1 tag as it is; the ID3v2 tag has no change "
                                  "to write.\r"
                                  "Cancel: write nothing.",
                              "Confirm", MessageIcon::Warning, MessageButtons::YesNoCancel}));
    const std::string bytes = TempFolder::Read(path);
    ASSERT_EQ(bytes.size(), tag.size() + audio.size() + 128);
    EXPECT_EQ(bytes.substr(0, tag.size() + audio.size()), tag + audio);
    const std::string trailer = bytes.substr(tag.size() + audio.size());
    EXPECT_EQ(trailer.substr(0, 33), "TAG" + std::string(30, '\xC6'));
    EXPECT_EQ(trailer.substr(93, 4), "2004");
    // The Japanese comment has no letter in 1251; before the track number
    // 28 bytes of it are kept.
    EXPECT_EQ(trailer.substr(97, 30), std::string(28, '?') + std::string(1, '\0') + "\x05");
    EXPECT_EQ(static_cast<uint8_t>(trailer[127]), c.genre_byte);
    EXPECT_EQ(tracks.Row(), 2);
    EXPECT_EQ(TitleCell(1), TextFromUtf16(zhe));
    EXPECT_EQ(ArtistCell(1), "V2 Artist");
    read_tag = true;
  }
  EXPECT_EQ(dialogs.Messages().size(), 2u);  // once per update
}

// Each field edited on the page reaches the file, for both versions, in the
// tag's room and beyond it; the picture and the private frame stay byte for
// byte and in their order, and so do the audio and the ID3v1 trailer.
TEST_F(FileInfoPageTest, UpdateWritesEveryId3v2FieldKeepingTheOtherFrames) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const std::string kino = TextFromUtf16(u"\u041A\u0438\u043D\u043E");
  const std::string audio = SilentFrames(3);
  const std::string trailer = MakeTrailer({"V1", "Band", "", "", "", 2, 17});
  struct Case {
    int version;
    size_t padding;  // 600: the new tag fits; 0: the file is written anew
  } cases[] = {{3, 600}, {3, 0}, {4, 600}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("2." + std::to_string(c.version) + " padding " + std::to_string(c.padding));
    const int v = c.version;
    const char* year_id = v == 4 ? "TDRC" : "TYER";
    const std::string tag =
        Id3v2Tag(v,
                 Id3v2TextFrame(v, "TIT2", "Old title") + Id3v2TextFrame(v, "TPE1", "Old artist") +
                     Id3v2Frame(v, "APIC", PictureData()) + Id3v2TextFrame(v, "TALB", "Old album") +
                     Id3v2TextFrame(v, year_id, "1999") + Id3v2TextFrame(v, "TRCK", "3/9") +
                     Id3v2TextFrame(v, "TCON", "Rock") + Id3v2Frame(v, "PRIV", PrivateData()) +
                     Id3v2Frame(v, "COMM", CommentData("Old comment")),
                 c.padding);
    const std::string path = dir.Write("edit.mp3", tag + audio + trailer);
    Load({path, dir.Write("next.mp3", audio)});
    ASSERT_EQ(Id3v2Texts(host), (std::vector<std::string>{"Old title", "Old artist", "Old album",
                                                          "1999", "3/9", "Rock", "Old comment"}));
    // Longer texts than before, so that without padding the tag grows.
    InfoBox(host, FileInfoPage::kId3v2TitleBox).SetText(kino + " title");
    InfoBox(host, FileInfoPage::kId3v2ArtistBox).SetText("New artist name");
    InfoBox(host, FileInfoPage::kId3v2AlbumBox).SetText("New album name");
    InfoBox(host, FileInfoPage::kId3v2YearBox).SetText("2024");
    InfoBox(host, FileInfoPage::kId3v2TrackBox).SetText("4/12");
    InfoGenres(host, FileInfoPage::kId3v2GenreList).SetText("Chiptune");
    InfoBox(host, FileInfoPage::kId3v2CommentBox).SetText("New comment text");
    Update();
    EXPECT_TRUE(dialogs.Messages().empty());

    const std::string bytes = TempFolder::Read(path);
    EXPECT_EQ(ReadBack(path),
              (std::vector<std::string>{kino + " title", "New artist name", "New album name",
                                        "2024", "4", "Chiptune", "New comment text"}));
    ASSERT_GE(bytes.size(), 10u);
    EXPECT_EQ(bytes[3], static_cast<char>(v));  // the version is kept
    if (c.padding) {
      EXPECT_EQ(bytes.size(), tag.size() + audio.size() + trailer.size());
    } else {
      EXPECT_GT(bytes.size(), tag.size() + audio.size() + trailer.size());
    }
    EXPECT_EQ(bytes.substr(bytes.size() - audio.size() - trailer.size()), audio + trailer);
    // The frames as they lie in the file: the Cyrillic title in UTF-16 with a
    // byte-order mark (2.3) or UTF-8 (2.4), the others in ISO-8859-1.
    const std::u16string title = TextToUtf16(kino + " title");
    std::string utf16 = "\x01\xFF\xFE";
    for (char16_t ch : title) utf16 += {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
    EXPECT_EQ(FrameData(bytes, "TIT2"), v == 4 ? "\x03" + kino + " title" : utf16);
    EXPECT_EQ(FrameData(bytes, "TPE1"), std::string(1, '\0') + "New artist name");
    EXPECT_EQ(FrameData(bytes, "TALB"), std::string(1, '\0') + "New album name");
    EXPECT_EQ(FrameData(bytes, year_id), std::string(1, '\0') + "2024");
    EXPECT_EQ(FrameData(bytes, "TRCK"), std::string(1, '\0') + "4/12");
    EXPECT_EQ(FrameData(bytes, "COMM"), CommentData("New comment text"));
    EXPECT_EQ(FrameData(bytes, "APIC"), PictureData());
    EXPECT_EQ(FrameData(bytes, "PRIV"), PrivateData());
    EXPECT_LT(bytes.find("APIC"), bytes.find("PRIV"));
    // The row shows the new tag, and the next row is current.
    EXPECT_EQ(tracks.Row(), 2);
    EXPECT_EQ(TitleCell(1), kino + " title");
    EXPECT_EQ(ArtistCell(1), "New artist name");
    EXPECT_EQ(FilesIn(dir).size(), 2u);  // no temporary file left
  }
}

// The page shows each text whole, however long, and "Update" writes it
// back whole: an 830-character UTF-16 comment edited on the page keeps all
// its characters, and a long title beside it is left as it was. A numbered
// genre shows as its name and, unchanged, stays as it is.
TEST_F(FileInfoPageTest, LongTextsAreShownAndWrittenBackWhole) {
  std::u16string comment;
  for (int i = 0; i < 830; ++i)
    comment.push_back(static_cast<char16_t>(i % 7 ? u'a' + i % 26 : u'\u00E9'));
  const std::u16string title = u"Title " + std::u16string(400, u'\u0416');
  auto utf16 = [](const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
  };
  const std::string title_frame = Id3v2Frame(3, "TIT2", "\x01" + utf16(title));
  const std::string audio = SilentFrames(2);
  const std::string path =
      dir.Write("long.mp3", Id3v2Tag(3,
                                     title_frame + Id3v2TextFrame(3, "TCON", "(17)") +
                                         Id3v2Frame(3, "COMM",
                                                    std::string("\x01"
                                                                "eng\xFF\xFE\0\0",
                                                                8) +
                                                        utf16(comment)) +
                                         Id3v2Frame(3, "APIC", PictureData()),
                                     100) +
                                audio);
  Load({path, dir.Write("next.mp3", audio)});
  ASSERT_EQ(TextToUtf16(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text()), comment);
  EXPECT_EQ(TextToUtf16(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text()), title);
  EXPECT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).Text(), "Rock");
  InfoBox(host, FileInfoPage::kId3v2CommentBox)
      .SetText(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text() + " (edited)");
  Update();
  EXPECT_TRUE(dialogs.Messages().empty());

  const std::string bytes = TempFolder::Read(path);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadId3v2Tag(path, FrameTexts::kWhole));
  EXPECT_EQ(TextToUtf16(tag.Comment), comment + u" (edited)");
  EXPECT_EQ(TextToUtf16(tag.Comment).size(), 839u);
  EXPECT_EQ(FrameData(bytes, "TIT2"), title_frame.substr(10));
  EXPECT_EQ(FrameData(bytes, "TCON"), std::string(1, '\0') + "(17)");
  EXPECT_EQ(FrameData(bytes, "APIC"), PictureData());
  EXPECT_EQ(bytes.substr(bytes.size() - audio.size()), audio);
}

// The track box shows the total, and "Update" keeps it unless the user
// changes it: a number typed alone keeps it, a number and a total set
// both, a "/" without a total drops it, an empty box removes the frame. A
// total without a number shows as "/12".
TEST_F(FileInfoPageTest, TheTrackTotalIsShownAndKept) {
  const std::string audio = SilentFrames(2);
  struct Case {
    const char* stored;  // the TRCK frame's text; nullptr: no frame
    const char* shown;
    const char* typed;
    const char* written;      // nullptr: no frame
    const char* shown_after;  // when the file is shown again
  } cases[] = {
      {"3/12", "3/12", "4", "4/12", "4/12"},
      {"3/12", "3/12", "4/10", "4/10", "4/10"},
      {"3/12", "3/12", "4/", "4", "4"},
      {"3/12", "3/12", "", nullptr, ""},
      {"3", "3", "4", "4", "4"},
      {"03/012", "3/12", "5", "5/12", "5/12"},
      {"/12", "/12", "4", "4/12", "4/12"},  // a total alone, a number typed over it
      {nullptr, "", "7", "7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "no frame") + " typed " + c.typed);
    const std::string frames = Id3v2TextFrame(3, "TIT2", "Song") +
                               (c.stored ? Id3v2TextFrame(3, "TRCK", c.stored) : std::string()) +
                               Id3v2Frame(3, "APIC", PictureData());
    const std::string path = dir.Write("a.mp3", Id3v2Tag(3, frames, 100) + audio);
    Load({path, dir.Write("b.mp3", audio)});
    ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2TrackBox).Text(), c.shown);
    InfoBox(host, FileInfoPage::kId3v2TrackBox).SetText(c.typed);
    Update();
    EXPECT_TRUE(dialogs.Messages().empty());
    const std::string bytes = TempFolder::Read(path);
    if (c.written) {
      EXPECT_EQ(FrameData(bytes, "TRCK"), std::string(1, '\0') + c.written);
    } else {
      EXPECT_EQ(FrameData(bytes, "TRCK"), std::nullopt);
    }
    EXPECT_EQ(FrameData(bytes, "APIC"), PictureData());
    // Read again, the box shows what the file now holds.
    tracks.SetCurrentRow(1);
    Click();
    EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2TrackBox).Text(), c.shown_after);
  }
}

// The comment shown and edited is the first one without a description,
// whatever its language; a player's described note stays byte for byte.
// The file as another tagger writes it: the Russian comment in UTF-16 and
// a loudness note, in either order, and a later plain comment in English.
TEST_F(FileInfoPageTest, TheEditedCommentIsTheOneWithoutDescription) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const std::u16string russian =
      u"\u041A\u043E\u043C\u043C\u0435\u043D\u0442\u0430\u0440\u0438\u0439 "
      u"\u043A \u043F\u0435\u0441\u043D\u0435 4";
  std::string plain = std::string("\x01rus\xFF\xFE\0\0\xFF\xFE", 10);
  for (char16_t ch : russian) plain += {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
  const std::string norm = std::string("\0engiTunNORM\0 000001 000002", 27);
  const std::string audio = SilentFrames(2);
  const std::string plain_frame = Id3v2Frame(3, "COMM", plain);
  const std::string norm_frame = Id3v2Frame(3, "COMM", norm);
  // A later comment without a description, in another language: not the
  // comment, and kept as it is.
  const std::string later_frame = Id3v2Frame(3, "COMM", std::string("\0eng\0Later one", 14));
  const std::pair<const char*, std::string> layouts[] = {
      {"plain first", plain_frame + norm_frame},
      {"described first", norm_frame + plain_frame},
      {"a later plain one", plain_frame + norm_frame + later_frame},
  };
  for (const auto& [name, comment_frames] : layouts) {
    SCOPED_TRACE(name);
    const bool later = comment_frames.find(later_frame) != std::string::npos;
    const std::string path = dir.Write(
        "c.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Song") + comment_frames, 200) + audio);
    Load({path, dir.Write("d.mp3", audio)});
    ASSERT_EQ(TextToUtf16(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text()), russian);
    // A title-only edit keeps them all.
    InfoBox(host, FileInfoPage::kId3v2TitleBox).SetText("New title");
    Update();
    std::string bytes = TempFolder::Read(path);
    EXPECT_NE(bytes.find(plain_frame), std::string::npos);
    EXPECT_NE(bytes.find(norm_frame), std::string::npos);
    // The comment with a word appended replaces the Russian one in its
    // language; the note stays as it was.
    tracks.SetCurrentRow(1);
    Click();
    ASSERT_EQ(TextToUtf16(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text()), russian);
    InfoBox(host, FileInfoPage::kId3v2CommentBox)
        .SetText(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text() + " more");
    Update();
    bytes = TempFolder::Read(path);
    EXPECT_EQ(bytes.find(plain_frame), std::string::npos);
    EXPECT_NE(bytes.find(norm_frame), std::string::npos);
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(path, FrameTexts::kWhole));
    EXPECT_EQ(TextToUtf16(tag.Comment), russian + u" more");
    EXPECT_EQ(tag.Title, "New title");
    size_t comments = 0;
    for (size_t at = bytes.find("COMM"); at != std::string::npos; at = bytes.find("COMM", at + 4))
      ++comments;
    EXPECT_EQ(comments, later ? 3u : 2u);
    if (later) {
      EXPECT_NE(bytes.find(later_frame), std::string::npos);
    }
    const size_t rus = bytes.find("rus");
    ASSERT_NE(rus, std::string::npos);
    EXPECT_EQ(bytes.substr(rus - 11, 4), "COMM");  // the new comment keeps its language
    tracks.SetCurrentRow(1);
    Click();
    EXPECT_EQ(TextToUtf16(InfoBox(host, FileInfoPage::kId3v2CommentBox).Text()),
              russian + u" more");
  }
}

// Only what the user changed is written: a track with a total, a full
// recording time and a numbered genre stay as they are in the file.
TEST_F(FileInfoPageTest, UpdateWritesOnlyTheChangedId3v2Fields) {
  const std::string audio = SilentFrames(2);
  struct Case {
    int version;
    const char* year_id;
    const char* year;
  } cases[] = {{4, "TDRC", "2004-05-01"}, {3, "TYER", "2004"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year_id);
    const int v = c.version;
    const std::string path = dir.Write(
        "a.mp3",
        Id3v2Tag(v,
                 Id3v2TextFrame(v, "TIT2", "Old") + Id3v2TextFrame(v, "TRCK", "5/12") +
                     Id3v2TextFrame(v, c.year_id, c.year) + Id3v2TextFrame(v, "TCON", "(17)Rock") +
                     Id3v2Frame(v, "APIC", PictureData()),
                 100) +
            audio);
    Load({path, dir.Write("b.mp3", audio)});
    ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2TrackBox).Text(), "5/12");
    ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2YearBox).Text(), "2004");
    ASSERT_EQ(InfoGenres(host, FileInfoPage::kId3v2GenreList).Text(), "Rock");
    InfoBox(host, FileInfoPage::kId3v2TitleBox).SetText("New");
    Update();
    const std::string bytes = TempFolder::Read(path);
    EXPECT_EQ(FrameData(bytes, "TIT2"), std::string(1, '\0') + "New");
    EXPECT_EQ(FrameData(bytes, "TRCK"), std::string(1, '\0') + "5/12");
    EXPECT_EQ(FrameData(bytes, c.year_id), std::string(1, '\0') + c.year);
    EXPECT_EQ(FrameData(bytes, "TCON"), std::string(1, '\0') + "(17)Rock");
    EXPECT_EQ(FrameData(bytes, "APIC"), PictureData());
    EXPECT_EQ(FrameData(bytes, "TALB"), std::nullopt);  // no frame made for an empty field
    EXPECT_EQ(TitleCell(1), "New");
    EXPECT_EQ(tracks.Row(), 2);

    // Nothing changed: nothing is written, not even in place.
    tracks.SetCurrentRow(1);
    const std::string before = TempFolder::Read(path);
    // A day back, so that any write would show.
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    ULARGE_INTEGER day_back;
    day_back.LowPart = data.ftLastWriteTime.dwLowDateTime;
    day_back.HighPart = data.ftLastWriteTime.dwHighDateTime;
    day_back.QuadPart -= 864000000000ull;
    const FILETIME written = {day_back.LowPart, day_back.HighPart};
    HANDLE file =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
    // The ID3v1 group is unticked (the file has none): it writes nothing.
    ASSERT_FALSE(InfoCheck(host, FileInfoPage::kId3v1Check).Checked());
    Update();
    EXPECT_EQ(TempFolder::Read(path), before);
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, written.dwLowDateTime);
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, written.dwHighDateTime);
    EXPECT_EQ(tracks.Row(), 2);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(FileInfoPageTest, TickingTheBoxCreatesATagOfTheFieldsGiven) {
  const std::string audio = SilentFrames(2);
  const std::string trailer = MakeTrailer({"V1 Title", "V1 Artist", "", "", "", 4, 17});
  const std::string path = dir.Write("v1.mp3", audio + trailer);
  Load({path, dir.Write("next.mp3", audio)});
  ASSERT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
  EXPECT_EQ(TitleCell(1), "V1 Title");
  InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(true);
  InfoBox(host, FileInfoPage::kId3v2TitleBox).SetText("Made");
  InfoBox(host, FileInfoPage::kId3v2ArtistBox).SetText("By us");
  InfoBox(host, FileInfoPage::kId3v2TrackBox).SetText("x4");
  read_tag = false;  // the groups stay as the update leaves them
  Update();
  EXPECT_TRUE(dialogs.Messages().empty());
  const std::string bytes = TempFolder::Read(path);
  ASSERT_EQ(bytes.substr(0, 4), "ID3\x03");  // a new tag is version 2.3
  EXPECT_EQ(FrameData(bytes, "TIT2"), std::string(1, '\0') + "Made");
  EXPECT_EQ(FrameData(bytes, "TPE1"), std::string(1, '\0') + "By us");
  EXPECT_EQ(FrameData(bytes, "TRCK"), std::string(1, '\0') + "4");
  for (const char* id : {"TALB", "TYER", "TCON", "COMM"})
    EXPECT_EQ(FrameData(bytes, id), std::nullopt);
  EXPECT_EQ(bytes.substr(bytes.size() - audio.size() - trailer.size()), audio + trailer);
  EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v2TrackBox).Text(), "4");  // as the tag took it
  // The row now takes its texts from the new tag.
  EXPECT_EQ(TitleCell(1), "Made");
  EXPECT_EQ(ArtistCell(1), "By us");
  EXPECT_EQ(tracks.Row(), 2);
}

// Unticking the box removes the tag, pictures and all, after a question;
// No leaves the whole update undone and the row where it is.
TEST_F(FileInfoPageTest, UntickingTheBoxRemovesTheTagAfterTheQuestion) {
  const std::string audio = SilentFrames(2);
  const std::string tag =
      Id3v2Tag(3,
               Id3v2TextFrame(3, "TIT2", "V2 Title") + Id3v2TextFrame(3, "TPE1", "V2 Artist") +
                   Id3v2Frame(3, "APIC", PictureData()),
               50);
  const MessageBoxArgs question = {
      "Remove the ID3v2 tag of this file?\rIts pictures and all its other frames go with it.",
      "Confirm", MessageIcon::Question, MessageButtons::YesNo};
  for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
    const bool yes = answer == MessageResult::Yes;
    SCOPED_TRACE(yes ? "Yes" : "No");
    const std::string trailer = MakeTrailer({"V1 Title", "V1 Artist", "", "", "", 4, 17});
    const std::string path = dir.Write("v2.mp3", tag + audio + trailer);
    Load({path, dir.Write("next.mp3", audio)});
    ASSERT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
    InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(false);
    InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("V1 New");

    ui::ScriptedDialogs box;
    ui::ScopedDialogs box_scope(box);
    box.AnswerMessage(answer);
    box.while_shown = [&](const MessageBoxArgs&) {
      // Asked before anything is written.
      EXPECT_EQ(TempFolder::Read(path), tag + audio + trailer);
    };
    Update();
    ASSERT_EQ(box.Messages().size(), 1u);
    EXPECT_EQ(box.Messages()[0], question);
    const std::string bytes = TempFolder::Read(path);
    if (yes) {
      ASSERT_EQ(bytes.size(), audio.size() + 128);
      EXPECT_EQ(bytes.substr(0, audio.size()), audio);
      EXPECT_EQ(bytes.substr(audio.size(), 33), "TAG" + testing::Padded("V1 New", 30));
      EXPECT_EQ(tracks.Row(), 2);
      // Without ID3v2 the row shows the ID3v1 texts.
      EXPECT_EQ(TitleCell(1), "V1 New");
      EXPECT_EQ(ArtistCell(1), "V1 Artist");
      EXPECT_EQ(FilesIn(dir).size(), 2u);
    } else {
      EXPECT_EQ(bytes, tag + audio + trailer);
      EXPECT_EQ(tracks.Row(), 1);
      EXPECT_EQ(TitleCell(1), "loaded title");
      // The page as the user left it.
      EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "V1 New");
      EXPECT_FALSE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
    }
  }
}

// A failing or refused write shows the reason in the standard error box and
// leaves the file byte for byte as it was, with no file beside it, the ID3v1
// tag unwritten and the row where it is.
TEST_F(FileInfoPageTest, AFailedId3v2WriteShowsTheReasonAndLeavesTheFile) {
  const std::string audio = SilentFrames(2);
  const std::string trailer = MakeTrailer({"V1", "Band", "", "", "", 4, 17});
  const std::string frames =
      Id3v2TextFrame(3, "TIT2", "Old") + Id3v2Frame(3, "APIC", PictureData());
  // A version this program does not write (our reader shows its group
  // empty but ticked).
  std::string unknown_version = Id3v2Tag(3, frames, 20);
  unknown_version[3] = '\x05';
  struct Case {
    const char* name;
    std::string tag;
    std::optional<Fault> fault;
    const char* text;  // shown, without its full stop
  } cases[] = {
      {"read-only, in place", Id3v2Tag(3, frames, 200),
       Fault{FaultOp::kOpenWrite, 0, 0, "Access is denied", false}, "Access is denied"},
      {"disk full while rewriting", Id3v2Tag(3, frames, 0),
       Fault{FaultOp::kWrite, 0, 30, "There is not enough space on the disk", false},
       "There is not enough space on the disk"},
      {"a tag the writer refuses", unknown_version, std::nullopt,
       "The ID3v2 tag has version 2.5, which this program does not write; it is left as it is"},
  };
  read_tag = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.tag + audio + trailer;
    const std::string path = dir.Write("a.mp3", bytes);
    Load({path, dir.Write("next.mp3", audio)});
    ASSERT_TRUE(InfoCheck(host, FileInfoPage::kId3v2Check).Checked());
    InfoBox(host, FileInfoPage::kId3v2TitleBox)
        .SetText("A title long enough not to fit into the old tag's room at all");
    InfoBox(host, FileInfoPage::kId3v1TitleBox).SetText("V1 New");

    ui::ScriptedDialogs box;
    ui::ScopedDialogs box_scope(box);
    box.AnswerMessage(MessageResult::Ok);
    FaultyFileSystem faulty(WindowsFiles());
    {
      ScopedFileSystem files(faulty);
      if (c.fault) faulty.Inject(*c.fault);
      Update();
    }
    ASSERT_EQ(box.Messages().size(), 1u);
    const MessageBoxArgs& shown = box.Messages()[0];
    EXPECT_EQ(shown.caption, AppTitle);
    EXPECT_EQ(shown.icon, MessageIcon::Error);
    // A full disk stops the write at its first one, the copy of the bytes
    // it changes: the message names the file and where the copy failed.
    if (c.fault && c.fault->op == FaultOp::kWrite) {
      EXPECT_EQ(shown.text, "The tag of " + path +
                                " was not written: the copy of the bytes it changes could not be "
                                "made in " +
                                RecoveryFolder() + ": " + WithFullStop(c.text));
    } else {
      EXPECT_EQ(shown.text, WithFullStop(path + "\r" + c.text));
    }
    EXPECT_EQ(TempFolder::Read(path), bytes);
    EXPECT_TRUE(ClosedByEveryone(path));
    EXPECT_EQ(FilesIn(dir).size(), 2u);
    EXPECT_EQ(tracks.Row(), 1);
    EXPECT_EQ(TitleCell(1), "loaded title");
  }
}

// With "Read tag on click" off the groups keep the last file's values while
// another file is current: the ID3v2 group's changes, measured against what
// it showed, go into that file, and nothing else of the group does.
TEST_F(FileInfoPageTest, WithoutReadingOnClickOnlyTheChangedId3v2FieldsReachTheNewFile) {
  const std::string audio = SilentFrames(2);
  const std::string first =
      dir.Write("first.mp3",
                Id3v2Tag(3,
                         Id3v2TextFrame(3, "TIT2", "First") + Id3v2TextFrame(3, "TPE1", "Band A") +
                             Id3v2TextFrame(3, "TALB", "Album A"),
                         100) +
                    audio);
  const std::string second_tag =
      Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Second") + Id3v2TextFrame(3, "TPE1", "Band B"), 100);
  const std::string second = dir.Write("second.mp3", second_tag + audio);
  Load({first, second, dir.Write("third.mp3", audio)});
  read_tag = false;
  tracks.SetCurrentRow(2);
  // The first file's values.
  ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v2TitleBox).Text(), "First");
  // Nothing changed: the second file is left alone.
  Update();
  EXPECT_EQ(TempFolder::Read(second), second_tag + audio);
  EXPECT_EQ(tracks.Row(), 3);
  // A changed album goes in; the title and artist shown stay out.
  tracks.SetCurrentRow(2);
  InfoBox(host, FileInfoPage::kId3v2AlbumBox).SetText("Album B");
  Update();
  EXPECT_EQ(ReadBack(second),
            (std::vector<std::string>{"Second", "Band B", "Album B", "", "0", "", ""}));
  EXPECT_EQ(TitleCell(2), "Second");
  EXPECT_EQ(ArtistCell(2), "Band B");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// A track number the trailer cannot hold is refused before either tag is
// written.
TEST_F(FileInfoPageTest, ARefusedTrackNumberWritesNeitherTag) {
  const std::string bytes = Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 100) + SilentFrames(2) +
                            MakeTrailer({"V1", "Band", "", "", "", 4, 17});
  const std::string path = dir.Write("a.mp3", bytes);
  Load({path, dir.Write("b.mp3", SilentFrames(1))});
  InfoBox(host, FileInfoPage::kId3v2TitleBox).SetText("New");
  InfoCheck(host, FileInfoPage::kId3v2Check).SetChecked(false);
  InfoBox(host, FileInfoPage::kId3v1TrackBox).SetText("300");
  dialogs.AnswerMessage(MessageResult::Ok);
  Update();
  ExpectStandardError("Track number 300 is too large: at most 255.");
  EXPECT_EQ(TempFolder::Read(path), bytes);
  EXPECT_EQ(tracks.Row(), 1);
}

}  // namespace
}  // namespace tarvolin
