// The dialog RenameDialog that renames the current row's file (F6, "Rename
// file..."). Created hidden at start-up; "Ok" and "Cancel" hide it again.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class RenameDialog : public ui::Form {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kNewNameLabel = 17200,
    kNewNameBox,
    kOkButton,
    kCancelButton,
  };

  // owner: the main window (the dialog is centred on it and stays above
  // it); tracks: the track list whose rows it renames.
  void Create(TrackList& tracks, ui::Form& owner);

  // The main window's "Rename file..." command: for a current row with a path,
  // new_name_box_ gets its file name and the dialog shows, remembering the row.
  // Opening it again while it is shown replaces both.
  void OnRenameFileClick();
  // The row the dialog was opened for and the path it held then.
  int RememberedRow() const { return row_; }

 private:
  // "Ok": renames the remembered row's file within its own folder to the
  // file name part of new_name_box_'s text (TypedFileName), then closes. A
  // rename refused (RenameObstacle, or by the system) is reported naming
  // the file and the reason, and the dialog stays open with the typed text
  // for another try; a row that no longer holds its file closes it.
  void OnOkClick();
  // "Cancel": closes.
  void OnCancelClick();

  void OnFormKeyDown(WORD& key, ui::ShiftState state);

  ui::Label new_name_label_;  // "New name:"
  ui::Edit new_name_box_;
  ui::SpeedButton ok_button_, cancel_button_;

  TrackList* tracks_ = nullptr;
  int row_ = 0;
  std::string path_;
};

}  // namespace tarvolin
