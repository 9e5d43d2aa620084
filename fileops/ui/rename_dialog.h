// The dialog TForm11 that renames the current row's file (F6, "Rename
// file..."). Created hidden at start-up; "Ok" and "Cancel" hide it again.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class TForm11 : public ui::Form {
 public:
  // owner: the main window (the dialog is centred on it and stays above
  // it); tracks: the track list whose rows it renames.
  void Create(TrackList& tracks, ui::Form& owner);

  // Movefilesto1Click of the main window: for a current row with a path,
  // Edit6 gets its file name and the dialog shows, remembering the row.
  // Opening it again while it is shown replaces both.
  void Movefilesto1Click();
  // "Ok": renames the remembered row's file within its own folder to the
  // file name part of Edit6's text (TypedFileName), then closes.
  void SpeedButton1Click();
  // "Cancel": closes.
  void SpeedButton2Click();

  // The row the dialog was opened for and the path it held then.
  int RememberedRow() const { return row_; }

  ui::Label Label1;  // "New name:"
  ui::Edit Edit6;
  ui::SpeedButton SpeedButton1, SpeedButton2;

 private:
  void FormKeyDown(WORD& key, ui::ShiftState state);

  TrackList* tracks_ = nullptr;
  int row_ = 0;
  std::string path_;
};

}  // namespace tarvolin
