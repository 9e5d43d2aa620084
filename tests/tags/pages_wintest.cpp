#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/form.h"
#include "tags/genres.h"
#include "tags/ui/file_info_page.h"
#include "tags/ui/tag_writer_page.h"

namespace tarvolin {
namespace {

// Hidden: a form that was shown costs Wine seconds to take down.
class PagesTest : public ::testing::Test {
 protected:
  PagesTest() { host.Create({"Pages", 610, 230}); }
  ui::Form host;
};

TEST_F(PagesTest, FileInfoBoxEnablesTheTagFieldsButNotTheTrackNumber) {
  FileInfoPage page;
  page.Create(host.Handle());
  page.OnId3v1CheckClick();
  const std::initializer_list<ui::Window*> fields = {
      &page.id3v1_title_box_, &page.id3v1_artist_box_,  &page.id3v1_album_box_,
      &page.id3v1_year_box_,  &page.id3v1_comment_box_, &page.id3v1_genre_list_};
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  page.id3v1_check_.SetChecked(true);  // runs the reaction
  for (ui::Window* field : fields) EXPECT_TRUE(field->Enabled());
  EXPECT_TRUE(page.id3v1_track_box_.Enabled());
  page.id3v1_check_.SetChecked(false);
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  EXPECT_TRUE(page.id3v1_track_box_.Enabled());
  // The field limits.
  EXPECT_EQ(page.id3v1_title_box_.MaxLength(), 30);
  EXPECT_EQ(page.id3v1_year_box_.MaxLength(), 4);
  EXPECT_EQ(page.id3v1_track_box_.MaxLength(), 3);
  EXPECT_EQ(page.id3v2_year_box_.MaxLength(), 4);
  EXPECT_EQ(page.id3v2_track_box_.MaxLength(), 7);  // "5/12" and larger
  EXPECT_TRUE(page.path_box_.ReadOnly());
  EXPECT_TRUE(page.id3v2_check_.Enabled());
}

TEST_F(PagesTest, TagWriterBoxesChainTheirReactions) {
  TagWriterPage page;
  page.Create(host.Handle());
  page.OnId3v1CheckClick();
  const std::pair<ui::CheckBox*, ui::Window*> lines[] = {
      {&page.title_check_, &page.title_box_},  {&page.artist_check_, &page.artist_box_},
      {&page.album_check_, &page.album_box_},  {&page.year_check_, &page.year_box_},
      {&page.genre_check_, &page.genre_list_}, {&page.comment_check_, &page.comment_box_}};
  for (auto [box, field] : lines) EXPECT_FALSE(box->Enabled());

  // Write mode: the boxes can be ticked, each enabling its field.
  page.id3v1_check_.SetChecked(true);
  for (auto [box, field] : lines) {
    EXPECT_TRUE(box->Enabled());
    box->SetChecked(true);
    EXPECT_TRUE(field->Enabled());
  }
  // Clear mode: every box unticked and disabled, each disabling its field.
  page.id3v1_check_.SetChecked(false);
  for (auto [box, field] : lines) {
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(field->Enabled());
  }

  // The title from the file name takes the title box and field away.
  page.id3v1_check_.SetChecked(true);
  page.title_check_.SetChecked(true);
  page.title_box_.SetText("Typed");
  page.title_from_file_name_check_.SetChecked(true);
  EXPECT_FALSE(page.title_check_.Checked());
  EXPECT_FALSE(page.title_check_.Enabled());
  EXPECT_EQ(page.title_box_.Text(), "");
  EXPECT_FALSE(page.title_box_.Enabled());
  page.id3v1_check_.SetChecked(false);
  page.id3v1_check_.SetChecked(true);
  EXPECT_FALSE(page.title_check_.Enabled());  // still taken by the file name
  page.title_from_file_name_check_.SetChecked(false);
  EXPECT_TRUE(page.title_check_.Enabled());
  EXPECT_TRUE(page.title_box_.Enabled());
  // Without write mode the title box stays disabled.
  page.id3v1_check_.SetChecked(false);
  page.title_from_file_name_check_.SetChecked(true);
  page.title_from_file_name_check_.SetChecked(false);
  EXPECT_FALSE(page.title_check_.Enabled());

  // The master switch shows the group.
  page.OnAllowTagChangesClick();
  EXPECT_FALSE(page.id3v1_group_.Visible());
  page.allow_tag_changes_check_.SetChecked(true);
  EXPECT_TRUE(page.id3v1_group_.Visible());
}

TEST_F(PagesTest, TagWriterHints) {
  TagWriterPage page;
  page.Create(host.Handle());
  EXPECT_EQ(page.id3v1_check_.ShownHint(),
            "If this box is unchecked Tag will be deleted from files, else tag will be changed");
  for (const ui::CheckBox* box : {&page.title_check_, &page.artist_check_, &page.album_check_,
                                  &page.year_check_, &page.genre_check_, &page.comment_check_})
    EXPECT_EQ(box->ShownHint(), "If this box is unchecked field will not be changed");
  EXPECT_TRUE(page.genre_list_.Sorted());
  EXPECT_EQ(page.year_box_.MaxLength(), 4);
  EXPECT_EQ(page.comment_box_.MaxLength(), 30);
  EXPECT_TRUE(page.path_box_.ReadOnly());
}

// Both pages' ID3v1 edits hold as many characters as their field holds
// bytes, whatever a character takes in the program's text: 30 Cyrillic
// letters are 60 bytes of UTF-8, and the tag code page makes them 30 again.
TEST_F(PagesTest, Id3v1EditsLimitCharactersNotBytes) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  FileInfoPage info;
  info.Create(host.Handle());
  TagWriterPage writer;
  writer.Create(host.Handle());
  const struct {
    const char* name;
    ui::Edit& edit;
    int limit;
  } cases[] = {{"id3v1_title_box_", info.id3v1_title_box_, 30},
               {"id3v1_artist_box_", info.id3v1_artist_box_, 30},
               {"id3v1_album_box_", info.id3v1_album_box_, 30},
               {"id3v1_year_box_", info.id3v1_year_box_, 4},
               {"id3v1_comment_box_", info.id3v1_comment_box_, 30},
               {"title_box_", writer.title_box_, 30},
               {"artist_box_", writer.artist_box_, 30},
               {"album_box_", writer.album_box_, 30},
               {"year_box_", writer.year_box_, 4},
               {"comment_box_", writer.comment_box_, 30}};
  const std::u16string typed(40, u'\u0416');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendMessageA(c.edit.Handle(), EM_GETLIMITTEXT, 0, 0), c.limit);
    // Typed as the user types: into the selection, which the limit holds.
    c.edit.SetText("");
    const std::string text = TextFromUtf16(typed);
    SendMessageA(c.edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(c.edit.Text(), TextFromUtf16(typed.substr(0, static_cast<size_t>(c.limit))));
  }
}

// The captions of the labels that lie directly in a group, sorted.
std::vector<std::string> LabelsIn(const ui::Window& group) {
  std::vector<std::string> captions;
  for (HWND child = GetWindow(group.Handle(), GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) != "TarvolinLabel") continue;
    char text[64] = {};
    GetWindowTextA(child, text, sizeof text);
    captions.push_back(text);
  }
  std::sort(captions.begin(), captions.end());
  return captions;
}

TEST_F(PagesTest, FileInfoLabelsTheId3v2TrackNumberButNotTheId3v1One) {
  FileInfoPage page;
  page.Create(host.Handle());
  EXPECT_EQ(LabelsIn(page.id3v1_group_),
            (std::vector<std::string>{"Album", "Artist", "Comment", "Genre", "Title", "Year"}));
  EXPECT_EQ(LabelsIn(page.id3v2_group_),
            (std::vector<std::string>{"Album", "Artist", "Comment", "Genre", "Title", "Track #",
                                      "Year"}));
  EXPECT_EQ(GetParent(page.id3v1_track_box_.Handle()), page.id3v1_group_.Handle());
}

// The File Info page's two genre boxes open their list as the user types and
// show 12 entries; the Tag writer's opens only on demand and shows the
// platform's default number.
TEST_F(PagesTest, GenreBoxesDropDownAsEachPageNeeds) {
  FileInfoPage info;
  info.Create(host.Handle());
  TagWriterPage writer;
  writer.Create(host.Handle());
  struct Case {
    const char* name;
    GenreComboBox& box;
    bool opens_on_typing;
    int entries;
  } cases[] = {
      {"id3v1_genre_list_", info.id3v1_genre_list_, true, 12},
      {"id3v2_genre_list_", info.id3v2_genre_list_, true, 12},
      {"genre_list_", writer.genre_list_, false, ui::ComboBox::kDefaultDropDownCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillGenreBox(c.box);
    EXPECT_EQ(c.box.DropDownCount(), c.entries);
    EXPECT_EQ(SendMessageA(c.box.Handle(), CB_GETMINVISIBLE, 0, 0), c.entries);
    // Typed into, as the user does (id3v2_genre_list_ is disabled on the page; its
    // setting is what counts here).
    c.box.SetEnabled(true);
    HWND edit = GetWindow(c.box.Handle(), GW_CHILD);
    ASSERT_TRUE(edit);
    SendMessageA(edit, WM_CHAR, 'R', 1);
    EXPECT_EQ(c.box.DroppedDown(), c.opens_on_typing);
    EXPECT_EQ(c.box.Text(), "R");
    SendMessageA(c.box.Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  }
}

}  // namespace
}  // namespace tarvolin
