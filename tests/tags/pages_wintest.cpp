#include <gtest/gtest.h>

#include "tags/ui/file_info_page.h"
#include "tags/ui/tag_writer_page.h"
#include "platform/ui/form.h"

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

}  // namespace
}  // namespace tarvolin
