/*
 * Builds the renamer window, proposes names in its grid and renames the files by what the grid
 * then holds. Generate fills NewNames and named_paths_ in one run, so that grid row i belongs to
 * named_paths_[i - 1]; SpeedButton2Click relies on that pairing and must not look the paths up in
 * the list again. The option handlers wired in Create lead back to Generate, which reads the boxes
 * afresh through Options. FormClose empties names and paths together, and Rebamelistedfiles1Click
 * generates them anew at the next opening.
 */
#include "fileops/ui/file_renamer.h"

#include <windows.h>

#include <exception>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace tarvolin {

void TForm5::Create(TrackList& tracks, ui::Form& owner) {
  tracks_ = &tracks;
  ui::FormOptions options;
  options.caption = "Rename Files";
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  options.border = ui::BorderStyle::Fixed;
  options.minimize_box = true;
  options.owner = &owner;
  ui::Form::Create(options);
  key_preview = true;

  // The window is stacked from the top: grid 0 to 200, group box to 328, progress bar to 340, and
  // the button panel takes the remaining 377 - 340 = 37 pixels.
  StringGrid1.Create({.parent = Handle(), .bounds = {0, 0, kClientWidth, 200}});

  GroupBox1.Create(
      {.parent = Handle(), .text = "File name options", .bounds = {0, 200, kClientWidth, 128}});
  const HWND group = GroupBox1.Handle();
  SpeedButton1.Create({.parent = group, .text = "Generate!", .bounds = {8, 18, 75, 23}});
  Label1.Create({.parent = group, .text = "First number:", .left = 100, .top = 23});
  Edit24.Create({.parent = group, .bounds = {170, 19, 33, 21}, .max_length = 3});
  // Two columns of check boxes: the left one ends at 8 + 256 = 264, 8 pixels before the right one,
  // which ends at 272 + 190 = 462, 8 pixels short of the window's width.
  const int left = 8, right = 272, left_width = 256, right_width = 190;
  CBWriteTrackNo.Create(
      {.parent = group, .text = "Track number", .bounds = {left, 48, left_width, 17}});
  CBTrNoFromName.Create({.parent = group,
                         .text = "Get track number from current filename",
                         .bounds = {left, 66, left_width, 17}});
  CBReRead.Create(
      {.parent = group, .text = "Take tags from table", .bounds = {left, 84, left_width, 17}});
  CBConvSpace.Create({.parent = group,
                      .text = "Convert space to underscores",
                      .bounds = {left, 102, left_width, 17}});
  CBWriteArtist.Create({.parent = group, .text = "Artist", .bounds = {right, 48, right_width, 17}});
  CBWriteTitle.Create({.parent = group, .text = "Title", .bounds = {right, 66, right_width, 17}});
  CBAppend.Create({.parent = group,
                   .text = "Append new name to current",
                   .bounds = {right, 84, right_width, 17}});
  CBShowPath.Create(
      {.parent = group, .text = "Show path", .bounds = {right, 102, right_width, 17}});
  // The states at start, set before the rules are wired so that none runs.
  CBWriteTrackNo.SetChecked(true);
  CBTrNoFromName.SetChecked(true);
  CBReRead.SetChecked(true);
  CBWriteTitle.SetChecked(true);

  ProgressBar1.Create({.parent = Handle(), .bounds = {0, 328, kClientWidth, 12}, .smooth = true});
  ProgressBar1.SetRange(0, 100);
  ProgressBar1.SetStep(1);

  Panel1.Create({.parent = Handle(), .bounds = {0, 340, kClientWidth, kClientHeight - 340}});
  const int button_width = 75, button_height = 23, button_top = 7;
  SpeedButton2.Create({.parent = Panel1.Handle(),
                       .text = "Rename!",
                       .bounds = {8, button_top, button_width, button_height}});
  // Set against the right edge with a margin of 8: its left is 470 - 8 - 75 = 387.
  SpeedButton3.Create(
      {.parent = Panel1.Handle(),
       .text = "Cancel",
       .bounds = {kClientWidth - 8 - button_width, button_top, button_width, button_height}});

  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
  SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
  CBWriteTrackNo.OnClick = [this] { CBWriteTrackNoClick(); };
  CBTrNoFromName.OnClick = [this] { CBTrNoFromNameClick(); };
  CBWriteArtist.OnClick = [this] { CBWriteArtistClick(); };
  CBWriteTitle.OnClick = [this] { CBWriteTitleClick(); };
  CBAppend.OnClick = [this] { CBAppendClick(); };
  CBShowPath.OnClick = [this] { CBShowPathClick(); };
  CBConvSpace.OnClick = [this] { CBConvSpaceClick(); };
  // "Take tags from table" has no rule: it counts at the next generation.
  Edit24.OnChange = [this] { Edit24Change(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { FormKeyDown(key, state); };
  OnResize = [this] { FormResize(); };
  // Closed by its border: only hidden, like "Cancel".
  SetCloseAction(ui::CloseAction::Hide);
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };

  // Both are called here by hand, once all controls exist, since they write to the grid, Edit24
  // and the progress bar.
  FormCreate();
  FormResize();
}

void TForm5::FormCreate() {
  NewNames.SetCell(0, "New filenames");
  // Matches the start states set in Create: with CBTrNoFromName checked, the number is to come
  // from the file name and not from this field.
  Edit24.SetEnabled(false);
}

// The window is shown before the names are made, so the progress bar can be seen moving. Calling
// this while the window is open discards edits in the grid, as the names are generated again.
void TForm5::Rebamelistedfiles1Click() {
  CentreOnOwner();
  Show();
  SpeedButton1Click();
}

RenamerOptions TForm5::Options() const {
  RenamerOptions options;
  options.write_track_number = CBWriteTrackNo.Checked();
  options.number_from_file_name = CBTrNoFromName.Checked();
  options.tags_from_table = CBReRead.Checked();
  options.spaces_to_underscores = CBConvSpace.Checked();
  options.write_artist = CBWriteArtist.Checked();
  options.write_title = CBWriteTitle.Checked();
  options.append_to_current = CBAppend.Checked();
  options.show_path = CBShowPath.Checked();
  return options;
}

void TForm5::SpeedButton1Click() { Generate(); }

void TForm5::Generate() {
  // Remembers this run's number, to be compared after Edit24.SetText below. If run 5 has to clean
  // the text, the change calls Edit24Change and so Generate as run 6; back in run 5 the counter
  // reads 6, and run 5 returns. Were no change reported, the counter would still read 5 and the
  // run would go on by itself.
  const int run = ++generations_;
  const int count = tracks_ ? tracks_->FileCount() : 0;
  try {
    ui::WaitCursor wait;
    // The range leaves one step for each listed file: with 3 files it runs from 1 to 4, and three
    // steps of 1 fill it.
    ProgressBar1.SetRange(1, count + 1);
    ProgressBar1.SetPosition(1);  // the last run left it at its end
    NewNames.EmptyRows(count + 2);
    // "Rename!" works on the files the names were made for, whatever the
    // list holds by then.
    named_paths_.clear();
    for (int row = 1; row <= count; ++row)
      named_paths_.push_back(tracks_->Cell(kFilenameColumn, row));

    const std::string typed = Edit24.Text();
    const std::string digits = CleanFirstNumber(typed);
    if (digits != typed) {
      // The change runs a generation of its own with the cleaned text; it
      // has built the very names this run would.
      Edit24.SetText(digits);
      if (generations_ != run) return;
    }
    if (!tracks_) return;
    RenamerHooks hooks;
    hooks.step = [this] { ProgressBar1.StepIt(); };
    // The row passed to the callback is used unchanged as the grid row, where row 0 holds the
    // heading.
    GenerateNewNames(
        *tracks_, Options(), FirstNumberValue(digits),
        [this](int row, const std::string& name) { NewNames.SetCell(row, name); }, hooks);
    ProgressBar1.SetPosition(ProgressBar1.Max());
  } catch (const std::exception& error) {
    // The hourglass has gone with the scope; the names made so far stay.
    ui::ShowStandardError(error.what());
  }
}

// Pairs each remembered path with its grid name, named_paths_[0] with row 1 and so on, and lets
// RenameFiles work on those pairs. The paths are copied back afterwards, so that a second
// "Rename!" without a new generation starts from where the files are now.
void TForm5::SpeedButton2Click() {
  if (!tracks_) return;
  std::vector<RenameRow> rows;
  for (size_t i = 0; i < named_paths_.size(); ++i)
    rows.push_back({named_paths_[i], NewNames.Cell(static_cast<int>(i) + 1)});
  std::vector<RenameFailure> failures;
  {
    ui::WaitCursor wait;
    ProgressBar1.SetRange(0, CountNamedRows(rows));
    ProgressBar1.SetPosition(0);
    failures = RenameFiles(rows, *tracks_, [this] { ProgressBar1.StepIt(); });
    ProgressBar1.SetPosition(ProgressBar1.Max());
  }
  // A renamed row now stands for its file's new path.
  for (size_t i = 0; i < rows.size(); ++i) named_paths_[i] = rows[i].path;
  if (!failures.empty())
    ui::Dialogs().ShowMessage(
        {RenameFailureText(failures), "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
}

void TForm5::SpeedButton3Click() { Close(); }

void TForm5::FormClose(ui::CloseAction& /*action*/) {
  // Names and paths go together; paths left behind would be paired with blank rows by
  // SpeedButton2Click.
  NewNames.EmptyRows(2);
  named_paths_.clear();
  // RDW_UPDATENOW has the owner and its child windows painted before the call returns, instead of
  // whenever their paint messages come up.
  if (Owner() && Owner()->Handle())
    RedrawWindow(Owner()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TForm5::FormKeyDown(WORD& key, ui::ShiftState /*state*/) {
  // Esc in a name being edited cancels that edit, not the window (whose
  // closing would empty the grid, with every edit made).
  if (key != VK_ESCAPE || StringGrid1.Editing()) return;
  // Zeroing the key marks it as handled before the window closes.
  key = 0;
  Close();
}

void TForm5::FormResize() {
  NewNames.SetColumnWidth(Width() - 14);
  // Only the position is set; width and height are passed back as they are. With the layout from
  // Create the top is 200 + 128 = 328.
  ProgressBar1.SetBounds(0, GroupBox1.Top() + GroupBox1.Height(), ProgressBar1.Width(),
                         ProgressBar1.Height());
}

// Without a track number neither of its two sources matters, so both the box and the field are
// disabled along with it.
void TForm5::CBWriteTrackNoClick() {
  const bool numbered = CBWriteTrackNo.Checked();
  CBTrNoFromName.SetEnabled(numbered);
  Edit24.SetEnabled(numbered);
  Generate();
}

// The typed first number and the number from the file name exclude each other, so Edit24 is
// enabled exactly when this box is unchecked.
void TForm5::CBTrNoFromNameClick() {
  Edit24.SetEnabled(!CBTrNoFromName.Checked());
  Generate();
}

// This handler and those below pass nothing on: Generate reads the state of all the options
// itself.
void TForm5::CBWriteArtistClick() { Generate(); }
void TForm5::CBWriteTitleClick() { Generate(); }
void TForm5::CBAppendClick() { Generate(); }
void TForm5::CBShowPathClick() { Generate(); }
void TForm5::CBConvSpaceClick() { Generate(); }
// Also runs when Generate puts the cleaned number into Edit24, which is how one generation comes
// to be nested in another.
void TForm5::Edit24Change() { Generate(); }

}  // namespace tarvolin
