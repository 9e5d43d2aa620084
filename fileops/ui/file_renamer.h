// The file renamer TForm5: proposes a new name for every listed file, made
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

class TForm5 : public ui::Form {
 public:
  static constexpr int kClientWidth = 470;
  static constexpr int kClientHeight = 377;

  // owner: the main window (the renamer is centred on it and stays on top
  // of it). tracks is read at every "Generate!" and its "Filename" cells
  // follow the files that "Rename!" renames.
  void Create(TrackList& tracks, ui::Form& owner);

  // Rebamelistedfiles1Click of the main window: shows the window, centred
  // on the main window, then runs "Generate!".
  void Rebamelistedfiles1Click();

  void FormCreate();
  // "Generate!": a new name for every listed file that exists, in list order.
  void SpeedButton1Click();
  // "Rename!": renames every file whose grid row holds a name.
  void SpeedButton2Click();
  // "Cancel": closes (hides) the window.
  void SpeedButton3Click();
  // Empties the grid and has the main window repaint itself.
  void FormClose(ui::CloseAction& action);
  void FormKeyDown(WORD& key, ui::ShiftState state);
  // The column as wide as the window less 14 pixels, the progress bar right
  // below the group box at the left edge.
  void FormResize();

  // The option rules; each ends with "Generate!".
  void CBWriteTrackNoClick();
  void CBTrNoFromNameClick();
  void CBWriteArtistClick();
  void CBWriteTitleClick();
  void CBAppendClick();
  void CBShowPathClick();
  void CBConvSpaceClick();
  void Edit24Change();

  // The options as the check boxes hold them.
  RenamerOptions Options() const;
  // The paths that the grid's rows 1 to N were made for at the last
  // generation.
  const std::vector<std::string>& NamedPaths() const { return named_paths_; }

  // The grid's texts: row 0 "New filenames", row i the new name of the
  // file of the list's row i at the last generation.
  ui::TextColumn NewNames;
  ui::VirtualGrid StringGrid1{NewNames, ui::kTextColumnGridOptions};
  ui::GroupBox GroupBox1;
  ui::SpeedButton SpeedButton1;
  ui::Label Label1;
  ui::Edit Edit24;
  ui::CheckBox CBWriteTrackNo;
  ui::CheckBox CBTrNoFromName;
  ui::CheckBox CBReRead;
  ui::CheckBox CBConvSpace;
  ui::CheckBox CBWriteArtist;
  ui::CheckBox CBWriteTitle;
  ui::CheckBox CBAppend;
  ui::CheckBox CBShowPath;
  ui::ProgressBar ProgressBar1;
  ui::Panel Panel1;
  ui::SpeedButton SpeedButton2;
  ui::SpeedButton SpeedButton3;

 private:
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
