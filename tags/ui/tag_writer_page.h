// The "Tag writer" page (TabSheet2): the fields that a run writes into the
// ID3v1 tags of all listed files, each with the box that lets it through,
// and the run with its window state and messages (the run's logic is in
// tags/tag_writer_page.h).
#pragma once

#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/progress_bar.h"
#include "tags/tag_writer_page.h"
#include "tags/ui/genre_box.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// What a run needs of the main window and its options.
struct TagRunContext {
  TrackList& tracks;
  ui::ProgressBar& progress;          // the main window's ProgressBar1
  bool min_on_write;                  // "Minimize program on tag write", read when the run starts
  bool update_after_write;            // "Update list after tag writing"
  std::function<void()> update_list;  // "Update list" (may be empty)
};

class TagWriterPage {
 public:
  // Builds the page's controls on parent (TabSheet2), with their hints and
  // the box reactions.
  void Create(HWND parent);

  // The box reactions; each also runs when the program changes its box.
  void CheckBox18Click();  // shows or hides GroupBox2
  // Write mode enables the field boxes and "Write ID3v2 too", clear mode
  // unticks the field boxes and enables "Remove ID3v2 tags too" instead.
  void CheckBox2Click();
  void cbTryGetTitleClick();

  // "Save changes in listed files" (also Enter on this page). A file that
  // cannot be changed ends the run there; once the window, the cursor and
  // the bar are back, one message (caption "Error") names it, the system's
  // text and how many files were done before it. A failing "Update list"
  // after the writes shows its error as the standard error message box.
  // Nothing propagates.
  void SpeedButton4Click(const TagRunContext& context);

  // The fields as the page's controls set them now.
  TagWriterFields Fields() const;

  // What the main window asks of the page.
  // The state at start: the box reactions run once, the fields disabled.
  void ShowStartState() {
    CheckBox2Click();
    for (ui::Window* field :
         {static_cast<ui::Window*>(&Edit6), static_cast<ui::Window*>(&Edit7),
          static_cast<ui::Window*>(&Edit8), static_cast<ui::Window*>(&Edit9),
          static_cast<ui::Window*>(&ComboBox2), static_cast<ui::Window*>(&Edit10)})
      field->SetEnabled(false);
    CheckBox18Click();
  }
  // The current row's path.
  void ShowPath(const std::string& path) { Edit25.SetText(path); }
  // The page comes to the front: the current row's path, and the empty
  // genre unless "Genre" is ticked.
  void BroughtToFront(const std::string& path) {
    ShowPath(path);
    if (!CheckBox7.Checked()) ComboBox2.SetItemIndex(0);
  }
  // The path's width, which follows the window's.
  void SetPathWidth(int width) {
    Edit25.SetBounds(Edit25.Left(), Edit25.Top(), width, Edit25.Height());
  }

  ui::Edit Edit25;          // the current row's path, read-only
  ui::CheckBox CheckBox18;  // "Allow ID3v1 Tag changing"
  ui::GroupBox GroupBox2;   // "ID3v1 Tag"
  ui::CheckBox CheckBox2;   // "ID3v1 Tag": write mode when ticked
  ui::CheckBox CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8;
  ui::Edit Edit6, Edit7, Edit8, Edit9;  // title, artist, album, year
  GenreComboBox ComboBox2;              // genre, always alphabetical
  ui::Edit Edit10;                      // comment
  ui::CheckBox cbTryGetTitle;
  // The ID3v2 tag too, each box in its own mode; both are saved with the
  // settings, and a mode change keeps their states.
  ui::CheckBox cbWriteId3v2;     // "Write ID3v2 too"
  ui::CheckBox cbRemoveId3v2;    // "Remove ID3v2 tags too"
  ui::SpeedButton SpeedButton4;  // "Save changes in listed files"
};

}  // namespace tarvolin
