// A genre typed into the "File Info" page's ID3v1 genre box, as the user
// types it: a name of the table counts as if chosen from the list, any other
// name is refused before anything is written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/ui/dialogs.h"
#include "tags/genres.h"
#include "tags/id3v1.h"
#include "tags/ui/file_info_page.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/tags/file_info_page_fixture.h"

namespace tarvolin {
namespace {

using testing::FileInfoPageTest;
using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;

// A text put into the edit part of a combo box: typed key by key over its
// whole text, or set at once while its list shows (as a paste or an input
// method does), which leaves the list's old entry selected.
void TypeInto(ui::ComboBox& box, const std::string& text, bool at_once) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(box.Handle(), &info));
  if (at_once) {
    SendMessageW(box.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    const std::wstring wide(text.begin(), text.end());
    SendMessageW(info.hwndItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    SendMessageW(box.Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    return;
  }
  SendMessageW(info.hwndItem, EM_SETSEL, 0, -1);
  SendMessageW(info.hwndItem, WM_CHAR, VK_BACK, 0);
  for (char c : text) SendMessageW(info.hwndItem, WM_CHAR, static_cast<WPARAM>(c), 0);
}

TEST_F(FileInfoPageTest, ATypedGenreIsWrittenByItsNameAndAnUnknownOneIsRefused) {
  const std::string audio = SilentFrames(2);
  struct Case {
    std::string typed;
    bool at_once;  // put in at once: the list keeps its old entry selected
    bool refused;
    uint8_t genre;  // in the file afterwards
  } cases[] = {
      {"Xyzzy", false, true, 0},                             // the old genre, "Blues", stays
      {"Xyzzy", true, true, 0},  {"jazz", false, false, 8},  // a table name, letter case ignored
      {"jazz", true, false, 8},  {"", false, false, kNoGenre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string original =
        audio + MakeTrailer({.title = "Song", .artist = "Band", .year = "2001", .genre = 0});
    const std::string path = dir.Write("a.mp3", original);
    const std::string next = dir.Write("b.mp3", audio);
    Load({path, next});
    auto& genre = ControlIn<GenreComboBox>(host, FileInfoPage::kId3v1GenreList);
    ASSERT_EQ(genre.Text(), "Blues");
    TypeInto(genre, c.typed, c.at_once);
    if (c.at_once) ASSERT_EQ(genre.ItemIndex(), 1) << "the old entry stays selected";
    ASSERT_EQ(genre.Text(), c.typed);
    ui::ScriptedDialogs asked;
    ui::ScopedDialogs scoped(asked);
    if (c.refused) asked.AnswerMessage(ui::MessageResult::Ok);
    Update();
    if (c.refused) {
      const ui::MessageBoxArgs refusal{UnknownGenreText(c.typed), AppTitle, ui::MessageIcon::Error,
                                       ui::MessageButtons::Ok};
      EXPECT_EQ(asked.Messages(), std::vector<ui::MessageBoxArgs>{refusal});
      EXPECT_EQ(TempFolder::Read(path), original);
      EXPECT_EQ(tracks.Row(), 1);
    } else {
      EXPECT_TRUE(asked.Messages().empty());
      EXPECT_EQ(ReadId3v1Tag(path).Genre, c.genre);
      EXPECT_EQ(tracks.Row(), 2);
    }
  }
}

}  // namespace
}  // namespace tarvolin
