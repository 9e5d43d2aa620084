// "Update" on the "File Info" page when the tag code page cannot hold every
// character of the ID3v1 boxes: one question before anything is written,
// and what the file holds after each answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/dialogs.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tags/ui/file_info_page.h"
#include "tests/support/file_info_controls.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/tags/file_info_page_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using testing::FileInfoPageTest;
using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::InfoBox;
using testing::MakeTrailer;
using testing::ScopedTagCodePage;
using testing::SilentFrames;
using testing::TempFolder;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

const std::string kKino = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";  // "Кино" in UTF-8

MessageBoxArgs Question(const std::string& path, const std::string& fields, bool id3v2_change) {
  return {"The tag code page (1252) cannot hold every character of the " + fields +
              " for the ID3v1 tag of " + path +
              ": each character it lacks would be stored as \"?\".\r"
              "Yes: write the ID3v1 tag anyway, with \"?\" for those characters.\r" +
              (id3v2_change ? "No: write only the ID3v2 tag and leave the ID3v1 tag as it is.\r"
                            : "No: leave the ID3v1 tag as it is; the ID3v2 tag has no change to "
                              "write.\r") +
              "Cancel: write nothing.",
          "Confirm", MessageIcon::Warning, MessageButtons::YesNoCancel};
}

// A Cyrillic artist in both groups, as "ID3v2 -> ID3v1" leaves it: Yes
// writes "????" into the trailer, No writes only the ID3v2 tag, Cancel
// writes nothing and stays on the row.
TEST_F(FileInfoPageTest, AnArtistTheTagCodePageLacksIsAskedAboutBeforeAnyWrite) {
  if (!testing::TextIsUtf8()) GTEST_SKIP() << "the program's text holds no Cyrillic";
  ScopedTagCodePage code_page(1252);
  const std::string audio = SilentFrames(2);
  const std::string old_trailer = MakeTrailer({"Song", "Old Band", "", "2001"});
  const std::string original =
      Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Song"), 256) + audio + old_trailer;
  for (const MessageResult answer :
       {MessageResult::Yes, MessageResult::No, MessageResult::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    const std::string path = dir.Write("a.mp3", original);
    const std::string next = dir.Write("b.mp3", audio);
    Load({path, next});
    InfoBox(host, FileInfoPage::kId3v2ArtistBox).SetText(kKino);
    ClickControl(host, FileInfoPage::kCopyToId3v1Button);
    ASSERT_EQ(InfoBox(host, FileInfoPage::kId3v1ArtistBox).Text(), kKino);
    ui::ScriptedDialogs asked;
    ui::ScopedDialogs scoped(asked);
    asked.AnswerMessage(answer);
    Update();
    EXPECT_EQ(asked.Messages(), std::vector<MessageBoxArgs>{Question(path, "artist", true)});
    const std::string bytes = TempFolder::Read(path);
    if (answer == MessageResult::Cancel) {
      EXPECT_EQ(bytes, original);
      EXPECT_EQ(tracks.Row(), 1);
      continue;
    }
    TID3v2 v2;
    ASSERT_TRUE(v2.ReadId3v2Tag(path));
    EXPECT_EQ(v2.Artist, kKino);
    const std::string trailer = bytes.substr(bytes.size() - kTrailerSize);
    if (answer == MessageResult::Yes) {
      EXPECT_EQ(trailer.substr(33, 30), "????" + std::string(26, ' '));
    } else {
      EXPECT_EQ(trailer, old_trailer);
    }
    EXPECT_EQ(bytes.substr(bytes.size() - kTrailerSize - audio.size(), audio.size()), audio);
    EXPECT_EQ(tracks.Row(), 2);  // moved on
  }
}

// Only the ID3v1 group changed, on a file without ID3v2: No leaves the file
// as it was and moves on, as after an update; a text the code page holds,
// in its own spelling (1258's letters and tone marks), asks nothing.
TEST_F(FileInfoPageTest, OnlyId3v1ChangedNoLeavesTheFileAndACodePageSpellingAsksNothing) {
  if (!testing::TextIsUtf8()) GTEST_SKIP() << "the program's text holds no Cyrillic";
  const std::string audio = SilentFrames(2);
  const std::string original = audio + MakeTrailer({"Song", "Band"});
  {
    ScopedTagCodePage code_page(1252);
    const std::string path = dir.Write("a.mp3", original);
    Load({path, dir.Write("b.mp3", audio)});
    InfoBox(host, FileInfoPage::kId3v1AlbumBox).SetText(kKino);
    // "Việt": no "ệ" in 1252.
    InfoBox(host, FileInfoPage::kId3v1CommentBox).SetText("Vi\xE1\xBB\x87t");
    dialogs.AnswerMessage(MessageResult::No);
    Update();
    EXPECT_EQ(dialogs.Messages(),
              std::vector<MessageBoxArgs>{Question(path, "album and comment", false)});
    EXPECT_EQ(TempFolder::Read(path), original);
    EXPECT_EQ(tracks.Row(), 2);
    EXPECT_EQ(ArtistCell(1), "Band");  // the cells follow the file, not the boxes
  }
  ScopedTagCodePage code_page(1258);
  const std::string path = dir.Write("c.mp3", original);
  Load({path});
  InfoBox(host, FileInfoPage::kId3v1ArtistBox).SetText("Vi\xE1\xBB\x87t Nam");
  Update();
  EXPECT_EQ(dialogs.Messages().size(), 1u);  // no second question
  const std::string bytes = TempFolder::Read(path);
  EXPECT_EQ(bytes.substr(audio.size() + 33, 30), "Vi\xEA\xF2t Nam" + std::string(21, ' '));
  EXPECT_EQ(TrimTagText(ReadId3v1Tag(path).Artist), "Vi\xE1\xBB\x87t Nam");
}

}  // namespace
}  // namespace tarvolin
