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
  page.CheckBox1Click();
  const std::initializer_list<ui::Window*> fields = {&page.Edit1, &page.Edit2, &page.Edit3,
                                                     &page.Edit4, &page.Edit5, &page.ComboBox1};
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  page.CheckBox1.SetChecked(true);  // runs the reaction
  for (ui::Window* field : fields) EXPECT_TRUE(field->Enabled());
  EXPECT_TRUE(page.Edit24.Enabled());
  page.CheckBox1.SetChecked(false);
  for (ui::Window* field : fields) EXPECT_FALSE(field->Enabled());
  EXPECT_TRUE(page.Edit24.Enabled());
  // The field limits.
  EXPECT_EQ(page.Edit1.MaxLength(), 30);
  EXPECT_EQ(page.Edit4.MaxLength(), 4);
  EXPECT_EQ(page.Edit24.MaxLength(), 3);
  EXPECT_EQ(page.Edit14.MaxLength(), 4);
  EXPECT_EQ(page.Edit18.MaxLength(), 7);  // "5/12" and larger
  EXPECT_TRUE(page.Edit11.ReadOnly());
  EXPECT_TRUE(page.CheckBox10.Enabled());
}

TEST_F(PagesTest, TagWriterBoxesChainTheirReactions) {
  TagWriterPage page;
  page.Create(host.Handle());
  page.CheckBox2Click();
  const std::pair<ui::CheckBox*, ui::Window*> lines[] = {
      {&page.CheckBox3, &page.Edit6},     {&page.CheckBox4, &page.Edit7},
      {&page.CheckBox5, &page.Edit8},     {&page.CheckBox6, &page.Edit9},
      {&page.CheckBox7, &page.ComboBox2}, {&page.CheckBox8, &page.Edit10}};
  for (auto [box, field] : lines) EXPECT_FALSE(box->Enabled());

  // Write mode: the boxes can be ticked, each enabling its field.
  page.CheckBox2.SetChecked(true);
  for (auto [box, field] : lines) {
    EXPECT_TRUE(box->Enabled());
    box->SetChecked(true);
    EXPECT_TRUE(field->Enabled());
  }
  // Clear mode: every box unticked and disabled, each disabling its field.
  page.CheckBox2.SetChecked(false);
  for (auto [box, field] : lines) {
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(field->Enabled());
  }

  // The title from the file name takes the title box and field away.
  page.CheckBox2.SetChecked(true);
  page.CheckBox3.SetChecked(true);
  page.Edit6.SetText("Typed");
  page.cbTryGetTitle.SetChecked(true);
  EXPECT_FALSE(page.CheckBox3.Checked());
  EXPECT_FALSE(page.CheckBox3.Enabled());
  EXPECT_EQ(page.Edit6.Text(), "");
  EXPECT_FALSE(page.Edit6.Enabled());
  page.CheckBox2.SetChecked(false);
  page.CheckBox2.SetChecked(true);
  EXPECT_FALSE(page.CheckBox3.Enabled());  // still taken by the file name
  page.cbTryGetTitle.SetChecked(false);
  EXPECT_TRUE(page.CheckBox3.Enabled());
  EXPECT_TRUE(page.Edit6.Enabled());
  // Without write mode the title box stays disabled.
  page.CheckBox2.SetChecked(false);
  page.cbTryGetTitle.SetChecked(true);
  page.cbTryGetTitle.SetChecked(false);
  EXPECT_FALSE(page.CheckBox3.Enabled());

  // The master switch shows the group.
  page.CheckBox18Click();
  EXPECT_FALSE(page.GroupBox2.Visible());
  page.CheckBox18.SetChecked(true);
  EXPECT_TRUE(page.GroupBox2.Visible());
}

TEST_F(PagesTest, TagWriterHints) {
  TagWriterPage page;
  page.Create(host.Handle());
  EXPECT_EQ(page.CheckBox2.ShownHint(),
            "If this box is unchecked Tag will be deleted from files, else tag will be changed");
  for (const ui::CheckBox* box : {&page.CheckBox3, &page.CheckBox4, &page.CheckBox5,
                                  &page.CheckBox6, &page.CheckBox7, &page.CheckBox8})
    EXPECT_EQ(box->ShownHint(), "If this box is unchecked field will not be changed");
  EXPECT_TRUE(page.ComboBox2.Sorted());
  EXPECT_EQ(page.Edit9.MaxLength(), 4);
  EXPECT_EQ(page.Edit10.MaxLength(), 30);
  EXPECT_TRUE(page.Edit25.ReadOnly());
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
  } cases[] = {{"Edit1", info.Edit1, 30},   {"Edit2", info.Edit2, 30},
               {"Edit3", info.Edit3, 30},   {"Edit4", info.Edit4, 4},
               {"Edit5", info.Edit5, 30},   {"Edit6", writer.Edit6, 30},
               {"Edit7", writer.Edit7, 30}, {"Edit8", writer.Edit8, 30},
               {"Edit9", writer.Edit9, 4},  {"Edit10", writer.Edit10, 30}};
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
  EXPECT_EQ(LabelsIn(page.GroupBox1),
            (std::vector<std::string>{"Album", "Artist", "Comment", "Genre", "Title", "Year"}));
  EXPECT_EQ(LabelsIn(page.GroupBox3),
            (std::vector<std::string>{"Album", "Artist", "Comment", "Genre", "Title", "Track #",
                                      "Year"}));
  EXPECT_EQ(GetParent(page.Edit24.Handle()), page.GroupBox1.Handle());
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
      {"ComboBox1", info.ComboBox1, true, 12},
      {"ComboBox3", info.ComboBox3, true, 12},
      {"ComboBox2", writer.ComboBox2, false, ui::ComboBox::kDefaultDropDownCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillGenreBox(c.box);
    EXPECT_EQ(c.box.DropDownCount(), c.entries);
    EXPECT_EQ(SendMessageA(c.box.Handle(), CB_GETMINVISIBLE, 0, 0), c.entries);
    // Typed into, as the user does (ComboBox3 is disabled on the page; its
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
