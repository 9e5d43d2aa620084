// The "Tag writer" page, the main window's second tab: the fields that a run
// writes into the ID3v1 tags of all listed files, each with the box that
// lets it through, and the run with its window state and messages (the
// run's logic is in tags/tag_writer_page.h).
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
  ui::ProgressBar& progress;          // the main window's progress bar
  bool min_on_write;                  // "Minimize program on tag write", read when the run starts
  bool update_after_write;            // "Update list after tag writing"
  std::function<void()> update_list;  // "Update list" (may be empty)
};

class TagWriterPage {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kPathBox = 16800,
    kAllowTagChangesCheck,
    kId3v1Group,
    kId3v1Check,
    kTitleCheck,
    kArtistCheck,
    kAlbumCheck,
    kYearCheck,
    kGenreCheck,
    kCommentCheck,
    kTitleBox,
    kArtistBox,
    kAlbumBox,
    kYearBox,
    kGenreList,
    kCommentBox,
    kTitleFromFileNameCheck,
    kWriteId3v2Check,
    kRemoveId3v2Check,
    kSaveChangesButton,
  };

  // Builds the page's controls on parent (the page's tab), with their hints
  // and the box reactions.
  void Create(HWND parent);

  // "Save changes in listed files" (also Enter on this page). A file that
  // cannot be changed is passed over and the run goes on with the others;
  // once the window, the cursor and the bar are back, one message (caption
  // "Error") names every failed file with the system's text, and says how
  // many files were written. "Update list after tag writing" reloads the
  // list whenever a file was written, failures or not. A failing "Update
  // list" after the writes shows its error as the standard error message
  // box. Nothing propagates.
  void OnSaveChangesClick(const TagRunContext& context);

  // The fields as the page's controls set them now.
  TagWriterFields Fields() const;

  // What the main window does on "Save changes in listed files".
  std::function<void()> OnSaveChangesButtonClick;
  // Fills the genre list (alphabetical, the empty entry first).
  void FillGenreList();
  // "Write ID3v2 too", which the Options page saves with the settings.
  ui::CheckBox& WriteId3v2Box() { return write_id3v2_check_; }

  // What the main window asks of the page.
  // The state at start: the box reactions run once, the fields disabled.
  void ShowStartState() {
    OnId3v1CheckClick();
    for (ui::Window* field :
         {static_cast<ui::Window*>(&title_box_), static_cast<ui::Window*>(&artist_box_),
          static_cast<ui::Window*>(&album_box_), static_cast<ui::Window*>(&year_box_),
          static_cast<ui::Window*>(&genre_list_), static_cast<ui::Window*>(&comment_box_)})
      field->SetEnabled(false);
    OnAllowTagChangesClick();
  }
  // The current row's path.
  void ShowPath(const std::string& path) { path_box_.SetText(path); }
  // The page comes to the front: the current row's path, and the empty
  // genre unless "Genre" is ticked.
  void BroughtToFront(const std::string& path) {
    ShowPath(path);
    if (!genre_check_.Checked()) genre_list_.SetItemIndex(0);
  }
  // The path's width, which follows the window's.
  void SetPathWidth(int width) {
    path_box_.SetBounds(path_box_.Left(), path_box_.Top(), width, path_box_.Height());
  }

 private:
  // The box reactions; each also runs when the program changes its box.
  void OnAllowTagChangesClick();  // shows or hides id3v1_group_
  // Write mode enables the field boxes and "Write ID3v2 too", clear mode
  // unticks the field boxes and enables "Remove ID3v2 tags too" instead.
  void OnId3v1CheckClick();
  void OnTitleFromFileNameClick();

  ui::Edit path_box_;                     // the current row's path, read-only
  ui::CheckBox allow_tag_changes_check_;  // "Allow ID3v1 Tag changing"
  ui::GroupBox id3v1_group_;              // "ID3v1 Tag"
  ui::CheckBox id3v1_check_;              // "ID3v1 Tag": write mode when ticked
  // Each field box lets its field through.
  ui::CheckBox title_check_, artist_check_, album_check_, year_check_, genre_check_, comment_check_;
  ui::Edit title_box_, artist_box_, album_box_, year_box_;
  GenreComboBox genre_list_;  // always alphabetical
  ui::Edit comment_box_;
  // "Attempt to get title from filename (experimental)"
  ui::CheckBox title_from_file_name_check_;
  // The ID3v2 tag too, each box in its own mode; a mode change keeps their
  // states. "Write ID3v2 too" is saved with the settings; "Remove ID3v2
  // tags too" starts unticked at every start, since the page starts in
  // clear mode.
  ui::CheckBox write_id3v2_check_;       // "Write ID3v2 too"
  ui::CheckBox remove_id3v2_check_;      // "Remove ID3v2 tags too"
  ui::SpeedButton save_changes_button_;  // "Save changes in listed files"
};

}  // namespace tarvolin
