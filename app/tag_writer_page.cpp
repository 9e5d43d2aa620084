/*
 * Builds the controls that choose which ID3v1 fields a run may write, and keeps their enabled
 * states in step. Create makes the controls first and connects their reactions afterwards. The
 * state lives in the controls themselves: a field box enables its own field, CheckBox2 governs the
 * field boxes, and cbTryGetTitle takes the title line out of use.
 */
#include "app/tag_writer_page.h"

#include "app/file_info_page.h"

namespace tarvolin {

namespace {

constexpr char kFieldHint[] = "If this box is unchecked field will not be changed";

}  // namespace

void TagWriterPage::Create(HWND parent) {
  Edit25.Create(parent, 8, 6, 586, 21, ui::EditOptions{0, false, /*read_only=*/true});
  CheckBox18.Create(parent, "Allow ID3v1 Tag changing", 8, 32, 200);
  CheckBox18.SetHint("This box allows Tarvolin to change ID3v1 Tag in your files");

  GroupBox2.Create(parent, "ID3v1 Tag", 8, 52, 586, 138);
  const HWND g = GroupBox2.Handle();
  CheckBox2.Create(g, "ID3v1 Tag", 8, 16, 90);
  CheckBox2.SetHint(
      "If this box is unchecked Tag will be deleted from files, else tag will be changed");

  // Two columns of box-and-field lines.
  struct Line {
    ui::CheckBox& box;
    const char* caption;
    ui::Edit* edit;
    // max_length follows ID3v1, which stores 30 bytes each for title, artist, album and comment,
    // and 4 for the year. edit is null for Genre, whose field is ComboBox2, made separately below.
    int left, top, width, max_length;
  };
  const Line lines[] = {
      {CheckBox3, "Title", &Edit6, 8, 38, 210, 30},
      {CheckBox4, "Artist", &Edit7, 8, 61, 210, 30},
      {CheckBox5, "Album", &Edit8, 8, 84, 210, 30},
      {CheckBox6, "Year", &Edit9, 300, 38, 40, 4},
      {CheckBox7, "Genre", nullptr, 300, 61, 0, 0},
      {CheckBox8, "Comment", &Edit10, 300, 84, 210, 30},
  };
  for (const Line& line : lines) {
    line.box.Create(g, line.caption, line.left, line.top + 2, 72);
    line.box.SetHint(kFieldHint);
    if (line.edit)
      line.edit->Create(g, line.left + 76, line.top, line.width, 21,
                        ui::EditOptions{line.max_length});
  }
  ComboBox2.Create(g, 376, 61, 150, 16);
  ComboBox2.SetSorted(true);
  cbTryGetTitle.Create(g, "Attempt to get title from filename (experimental)", 8, 112, 300);
  SpeedButton4.Create(parent, "Save changes in listed files", 394, 194, 200, 22);

  CheckBox18.OnClick = [this] { CheckBox18Click(); };
  CheckBox2.OnClick = [this] { CheckBox2Click(); };
  cbTryGetTitle.OnClick = [this] { cbTryGetTitleClick(); };
  const std::pair<ui::CheckBox*, ui::Window*> enables[] = {
      {&CheckBox3, &Edit6}, {&CheckBox4, &Edit7},     {&CheckBox5, &Edit8},
      {&CheckBox6, &Edit9}, {&CheckBox7, &ComboBox2}, {&CheckBox8, &Edit10}};
  // box and field are pointers copied into the reaction, so the local table may go, but the page
  // must stay at its address once this has run.
  for (auto [box, field] : enables)
    box->OnClick = [box, field] { field->SetEnabled(box->Checked()); };
}

void TagWriterPage::CheckBox18Click() { GroupBox2.SetVisible(CheckBox18.Checked()); }

void TagWriterPage::CheckBox2Click() {
  if (CheckBox2.Checked()) {
    // The title box stays disabled while titles come from file names; the other five come back
    // regardless.
    CheckBox3.SetEnabled(!cbTryGetTitle.Checked());
    SetEnabled({&CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8}, true);
    return;
  }
  for (ui::CheckBox* box :
       {&CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8}) {
    box->SetEnabled(false);
    box->SetChecked(false);  // runs the box's own reaction
  }
}

void TagWriterPage::cbTryGetTitleClick() {
  if (cbTryGetTitle.Checked()) {
    CheckBox3.SetChecked(false);
    CheckBox3.SetEnabled(false);
    Edit6.SetText("");
    Edit6.SetEnabled(false);
  } else {
    // With cbTryGetTitle unticked, the title box is available again only in write mode.
    CheckBox3.SetEnabled(CheckBox2.Checked());
    Edit6.SetText("");
    Edit6.SetEnabled(true);
  }
}

}  // namespace tarvolin
