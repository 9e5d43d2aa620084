// The file renamer FileRenamerForm: proposes a new name for every listed file, made
// from a track number, the artist and the title by the options, in a grid
// where the user may still edit them, and renames the files as the grid
// says. Created hidden at start-up; "File renamer" shows it, "Cancel", Esc
// and its border hide it again, and its options keep their states from one
// opening to the next.
#pragma once

#include <string>
#include <vector>

#include "fileops/file_renamer.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_column.h"
#include "platform/ui/virtual_grid.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class FileRenamerForm : public ui::Form {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kNewNamesGrid = 17100,
    kOptionsGroup,
    kGenerateButton,
    kFirstNumberLabel,
    kFirstNumberBox,
    kTrackNumberCheck,
    kTrackNumberFromNameCheck,
    kTagsFromTableCheck,
    kSpacesToUnderscoresCheck,
    kArtistCheck,
    kTitleCheck,
    kAppendToNameCheck,
    kShowPathCheck,
    kProgressBar,
    kButtonPanel,
    kRenameButton,
    kCancelButton,
  };

  static constexpr int kClientWidth = 470;
  static constexpr int kClientHeight = 377;

  // owner: the main window (the renamer is centred on it and stays on top
  // of it). tracks is read at every "Generate!" and its "Filename" cells
  // follow the files that "Rename!" renames.
  void Create(TrackList& tracks, ui::Form& owner);

  // The main window's "File renamer" command: shows the window, centred
  // on the main window, then runs "Generate!".
  void OnRenameListedFilesClick();

  // The options as the check boxes hold them.
  RenamerOptions Options() const;
  // The paths that the grid's rows 1 to N were made for at the last
  // generation.
  const std::vector<std::string>& NamedPaths() const { return named_paths_; }

 private:
  void OnFormCreate();
  // "Generate!": a new name for every listed file that exists, in list order.
  void OnGenerateClick();
  // "Rename!": renames every file whose grid row holds a name.
  void OnRenameClick();
  // "Cancel": closes (hides) the window.
  void OnCancelClick();
  // Empties the grid and has the main window repaint itself.
  void OnFormClose(ui::CloseAction& action);
  void OnFormKeyDown(WORD& key, ui::ShiftState state);
  // The column as wide as the window less 14 pixels, the progress bar right
  // below the group box at the left edge.
  void OnFormResize();

  // The option rules; each ends with "Generate!".
  void OnTrackNumberClick();
  void OnTrackNumberFromNameClick();
  void OnArtistClick();
  void OnTitleClick();
  void OnAppendToNameClick();
  void OnShowPathClick();
  void OnSpacesToUnderscoresClick();
  void OnFirstNumberChange();

  // The grid's texts: row 0 "New filenames", row i the new name of the
  // file of the list's row i at the last generation.
  ui::TextColumn new_names_;
  ui::VirtualGrid new_names_grid_{new_names_, ui::kTextColumnGridOptions};
  ui::GroupBox options_group_;
  ui::SpeedButton generate_button_;
  ui::Label first_number_label_;
  ui::Edit first_number_box_;
  ui::CheckBox track_number_check_;
  ui::CheckBox track_number_from_name_check_;
  ui::CheckBox tags_from_table_check_;
  ui::CheckBox spaces_to_underscores_check_;
  ui::CheckBox artist_check_;
  ui::CheckBox title_check_;
  ui::CheckBox append_to_name_check_;
  ui::CheckBox show_path_check_;
  ui::ProgressBar progress_bar_;
  ui::Panel button_panel_;
  ui::SpeedButton rename_button_;
  ui::SpeedButton cancel_button_;

  // Builds the names; a failing tag read ends it with the standard error
  // message box, the names made so far kept.
  void Generate();

  TrackList* tracks_ = nullptr;
  std::vector<std::string> named_paths_;
  // Counts the generations, so that a run can tell that one it set off
  // (through "First number") has done its work.
  int generations_ = 0;
};

}  // namespace tarvolin
