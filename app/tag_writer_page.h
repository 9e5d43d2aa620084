// The "Tag writer" page (TabSheet2): the fields that a run writes into the
// ID3v1 tags of all listed files, each with the box that lets it through.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"

namespace tarvolin {

class TagWriterPage {
 public:
  // Builds the page's controls on parent (TabSheet2), with their hints and
  // the box reactions.
  void Create(HWND parent);

  // The box reactions; each also runs when the program changes its box.
  void CheckBox18Click();  // shows or hides GroupBox2
  void CheckBox2Click();   // write mode enables the field boxes, clear mode unticks them
  void cbTryGetTitleClick();

  ui::Edit Edit25;          // the current row's path, read-only
  ui::CheckBox CheckBox18;  // "Allow ID3v1 Tag changing"
  ui::GroupBox GroupBox2;   // "ID3v1 Tag"
  ui::CheckBox CheckBox2;   // "ID3v1 Tag": write mode when ticked
  ui::CheckBox CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8;
  ui::Edit Edit6, Edit7, Edit8, Edit9;  // title, artist, album, year
  ui::ComboBox ComboBox2;               // genre, always alphabetical
  ui::Edit Edit10;                      // comment
  ui::CheckBox cbTryGetTitle;
  ui::SpeedButton SpeedButton4;  // "Save changes in listed files"
};

}  // namespace tarvolin
