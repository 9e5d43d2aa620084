#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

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
  EXPECT_EQ(page.Edit18.MaxLength(), 3);
  EXPECT_TRUE(page.Edit11.ReadOnly());
  EXPECT_FALSE(page.CheckBox10.Enabled());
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
