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
#include "tests/support/form_controls.h"

namespace tarvolin {
namespace {

// Hidden: a form that was shown costs Wine seconds to take down.
class PagesTest : public ::testing::Test {
 protected:
  PagesTest() { host.Create({"Pages", 610, 230}); }
  // A control of a page built on host.
  template <class T = ui::Window>
  T& Get(int id) {
    return ControlIn<T>(host, id);
  }
  ui::CheckBox& Box(int id) { return Get<ui::CheckBox>(id); }
  ui::Edit& EditBox(int id) { return Get<ui::Edit>(id); }
  // The reaction of an unticked box run with the box unticked, as two
  // clicks of the user run it.
  void ClickTwice(int id) {
    ASSERT_TRUE(Box(id).Enabled()) << id;
    ASSERT_FALSE(Box(id).Checked()) << id;
    ClickControl(host, id);
    EXPECT_TRUE(Box(id).Checked()) << id;
    ClickControl(host, id);
    EXPECT_FALSE(Box(id).Checked()) << id;
  }
  ui::Form host;
};

TEST_F(PagesTest, FileInfoBoxEnablesTheTagFieldsButNotTheTrackNumber) {
  FileInfoPage page;
  page.Create(host.Handle());
  ClickTwice(FileInfoPage::kId3v1Check);
  std::vector<ui::Window*> fields;
  for (int id :
       {FileInfoPage::kId3v1TitleBox, FileInfoPage::kId3v1ArtistBox, FileInfoPage::kId3v1AlbumBox,
        FileInfoPage::kId3v1YearBox, FileInfoPage::kId3v1CommentBox, FileInfoPage::kId3v1GenreList})
    fields.push_back(&Get(id));
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  Box(FileInfoPage::kId3v1Check).SetChecked(true);  // runs the reaction
  for (ui::Window* field : fields) EXPECT_TRUE(field->Enabled());
  EXPECT_TRUE(Get(FileInfoPage::kId3v1TrackBox).Enabled());
  Box(FileInfoPage::kId3v1Check).SetChecked(false);
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  EXPECT_TRUE(Get(FileInfoPage::kId3v1TrackBox).Enabled());
  // The field limits.
  EXPECT_EQ(EditBox(FileInfoPage::kId3v1TitleBox).MaxLength(), 30);
  EXPECT_EQ(EditBox(FileInfoPage::kId3v1YearBox).MaxLength(), 4);
  EXPECT_EQ(EditBox(FileInfoPage::kId3v1TrackBox).MaxLength(), 3);
  EXPECT_EQ(EditBox(FileInfoPage::kId3v2YearBox).MaxLength(), 4);
  EXPECT_EQ(EditBox(FileInfoPage::kId3v2TrackBox).MaxLength(), 7);  // "5/12" and larger
  EXPECT_TRUE(EditBox(FileInfoPage::kPathBox).ReadOnly());
  EXPECT_TRUE(Box(FileInfoPage::kId3v2Check).Enabled());
}

TEST_F(PagesTest, TagWriterBoxesChainTheirReactions) {
  using Page = TagWriterPage;
  TagWriterPage page;
  page.Create(host.Handle());
  ClickTwice(Page::kId3v1Check);
  std::vector<std::pair<ui::CheckBox*, ui::Window*>> lines;
  for (auto [box, field] : {std::pair{Page::kTitleCheck, Page::kTitleBox},
                            {Page::kArtistCheck, Page::kArtistBox},
                            {Page::kAlbumCheck, Page::kAlbumBox},
                            {Page::kYearCheck, Page::kYearBox},
                            {Page::kGenreCheck, Page::kGenreList},
                            {Page::kCommentCheck, Page::kCommentBox}})
    lines.emplace_back(&Box(box), &Get(field));
  for (auto [box, field] : lines) EXPECT_FALSE(box->Enabled());

  ui::CheckBox& id3v1 = Box(Page::kId3v1Check);
  ui::CheckBox& title = Box(Page::kTitleCheck);
  ui::Edit& title_box = EditBox(Page::kTitleBox);
  ui::CheckBox& from_name = Box(Page::kTitleFromFileNameCheck);
  // Write mode: the boxes can be ticked, each enabling its field.
  id3v1.SetChecked(true);
  for (auto [box, field] : lines) {
    EXPECT_TRUE(box->Enabled());
    box->SetChecked(true);
    EXPECT_TRUE(field->Enabled());
  }
  // Clear mode: every box unticked and disabled, each disabling its field.
  id3v1.SetChecked(false);
  for (auto [box, field] : lines) {
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(field->Enabled());
  }

  // The title from the file name takes the title box and field away.
  id3v1.SetChecked(true);
  title.SetChecked(true);
  title_box.SetText("Typed");
  from_name.SetChecked(true);
  EXPECT_FALSE(title.Checked());
  EXPECT_FALSE(title.Enabled());
  EXPECT_EQ(title_box.Text(), "");
  EXPECT_FALSE(title_box.Enabled());
  id3v1.SetChecked(false);
  id3v1.SetChecked(true);
  EXPECT_FALSE(title.Enabled());  // still taken by the file name
  from_name.SetChecked(false);
  EXPECT_TRUE(title.Enabled());
  EXPECT_TRUE(title_box.Enabled());
  // Without write mode the title box stays disabled.
  id3v1.SetChecked(false);
  from_name.SetChecked(true);
  from_name.SetChecked(false);
  EXPECT_FALSE(title.Enabled());

  // The master switch shows the group.
  ClickTwice(Page::kAllowTagChangesCheck);
  EXPECT_FALSE(Get(Page::kId3v1Group).Visible());
  Box(Page::kAllowTagChangesCheck).SetChecked(true);
  EXPECT_TRUE(Get(Page::kId3v1Group).Visible());
}

TEST_F(PagesTest, TagWriterHints) {
  using Page = TagWriterPage;
  TagWriterPage page;
  page.Create(host.Handle());
  EXPECT_EQ(Box(Page::kId3v1Check).ShownHint(),
            "If this box is unchecked Tag will be deleted from files, else tag will be changed");
  for (int id : {Page::kTitleCheck, Page::kArtistCheck, Page::kAlbumCheck, Page::kYearCheck,
                 Page::kGenreCheck, Page::kCommentCheck})
    EXPECT_EQ(Box(id).ShownHint(), "If this box is unchecked field will not be changed") << id;
  EXPECT_TRUE(Get<GenreComboBox>(Page::kGenreList).Sorted());
  EXPECT_EQ(EditBox(Page::kYearBox).MaxLength(), 4);
  EXPECT_EQ(EditBox(Page::kCommentBox).MaxLength(), 30);
  EXPECT_TRUE(EditBox(Page::kPathBox).ReadOnly());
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
    int id;
    int limit;
  } cases[] = {{"File Info: ID3v1 title", FileInfoPage::kId3v1TitleBox, 30},
               {"File Info: ID3v1 artist", FileInfoPage::kId3v1ArtistBox, 30},
               {"File Info: ID3v1 album", FileInfoPage::kId3v1AlbumBox, 30},
               {"File Info: ID3v1 year", FileInfoPage::kId3v1YearBox, 4},
               {"File Info: ID3v1 comment", FileInfoPage::kId3v1CommentBox, 30},
               {"Tag writer: title", TagWriterPage::kTitleBox, 30},
               {"Tag writer: artist", TagWriterPage::kArtistBox, 30},
               {"Tag writer: album", TagWriterPage::kAlbumBox, 30},
               {"Tag writer: year", TagWriterPage::kYearBox, 4},
               {"Tag writer: comment", TagWriterPage::kCommentBox, 30}};
  const std::u16string typed(40, u'\u0416');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Edit& edit = EditBox(c.id);
    EXPECT_EQ(SendMessageA(edit.Handle(), EM_GETLIMITTEXT, 0, 0), c.limit);
    // Typed as the user types: into the selection, which the limit holds.
    edit.SetText("");
    const std::string text = TextFromUtf16(typed);
    SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(edit.Text(), TextFromUtf16(typed.substr(0, static_cast<size_t>(c.limit))));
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
  const ui::Window& id3v1_group = Get(FileInfoPage::kId3v1Group);
  EXPECT_EQ(LabelsIn(id3v1_group),
            (std::vector<std::string>{"Album", "Artist", "Comment", "Genre", "Title", "Year"}));
  EXPECT_EQ(LabelsIn(Get(FileInfoPage::kId3v2Group)),
            (std::vector<std::string>{"Album", "Artist", "Comment", "Genre", "Title", "Track #",
                                      "Year"}));
  EXPECT_EQ(GetParent(Get(FileInfoPage::kId3v1TrackBox).Handle()), id3v1_group.Handle());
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
    int id;
    bool opens_on_typing;
    int entries;
  } cases[] = {
      {"File Info: ID3v1 genre", FileInfoPage::kId3v1GenreList, true, 12},
      {"File Info: ID3v2 genre", FileInfoPage::kId3v2GenreList, true, 12},
      {"Tag writer: genre", TagWriterPage::kGenreList, false, ui::ComboBox::kDefaultDropDownCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenreComboBox& box = Get<GenreComboBox>(c.id);
    FillGenreBox(box);
    EXPECT_EQ(box.DropDownCount(), c.entries);
    EXPECT_EQ(SendMessageA(box.Handle(), CB_GETMINVISIBLE, 0, 0), c.entries);
    // Typed into, as the user does (the ID3v2 genre is disabled on the page; its
    // setting is what counts here).
    box.SetEnabled(true);
    HWND edit = GetWindow(box.Handle(), GW_CHILD);
    ASSERT_TRUE(edit);
    SendMessageA(edit, WM_CHAR, 'R', 1);
    EXPECT_EQ(box.DroppedDown(), c.opens_on_typing);
    EXPECT_EQ(box.Text(), "R");
    SendMessageA(box.Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  }
}

// Every control of the Tag writer's "ID3v1 Tag" group lies inside the
// group's frame, clear of its lines; the comment box keeps its designed
// place on its line.
TEST_F(PagesTest, TagWriterGroupHoldsItsControlsInsideItsFrame) {
  TagWriterPage page;
  page.Create(host.Handle());
  page.ShowStartState();
  const HWND group = ControlWindow(host.Handle(), TagWriterPage::kId3v1Group);
  ASSERT_NE(group, nullptr);
  RECT inside{};
  GetClientRect(group, &inside);
  // The frame's lines (an etched line is two pixels wide) and the caption.
  InflateRect(&inside, -2, -2);
  int children = 0;
  for (HWND child = GetWindow(group, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, group, reinterpret_cast<POINT*>(&r), 2);
    char class_name[32] = {};
    GetClassNameA(child, class_name, sizeof class_name);
    SCOPED_TRACE(std::string(class_name) + " " + std::to_string(GetDlgCtrlID(child)));
    EXPECT_GE(r.left, inside.left);
    EXPECT_GE(r.top, inside.top);
    EXPECT_LE(r.right, inside.right);
    EXPECT_LE(r.bottom, inside.bottom);
    ++children;
  }
  EXPECT_GE(children, 14);
  const ui::Window& comment = Get(TagWriterPage::kCommentBox);
  EXPECT_EQ(comment.Left(), 376);
  EXPECT_EQ(comment.Top(), 84);
  EXPECT_EQ(comment.Left(), Get(TagWriterPage::kYearBox).Left());
}

}  // namespace
}  // namespace tarvolin
