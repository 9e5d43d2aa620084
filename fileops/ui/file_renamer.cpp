#include "fileops/ui/file_renamer.h"

#include <windows.h>

#include <exception>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace tarvolin {

void FileRenamerForm::Create(TrackList& tracks, ui::Form& owner) {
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

  new_names_grid_.Create({.parent = Handle(), .bounds = {0, 0, kClientWidth, 200}});

  options_group_.Create(
      {.parent = Handle(), .text = "File name options", .bounds = {0, 200, kClientWidth, 128}});
  const HWND group = options_group_.Handle();
  generate_button_.Create({.parent = group, .text = "Generate!", .bounds = {8, 18, 75, 23}});
  first_number_label_.Create({.parent = group, .text = "First number:", .left = 100, .top = 23});
  first_number_box_.Create({.parent = group, .bounds = {170, 19, 33, 21}, .max_length = 3});
  const int left = 8, right = 272, left_width = 256, right_width = 190;
  track_number_check_.Create(
      {.parent = group, .text = "Track number", .bounds = {left, 48, left_width, 17}});
  track_number_from_name_check_.Create({.parent = group,
                                        .text = "Get track number from current filename",
                                        .bounds = {left, 66, left_width, 17}});
  tags_from_table_check_.Create(
      {.parent = group, .text = "Take tags from table", .bounds = {left, 84, left_width, 17}});
  spaces_to_underscores_check_.Create({.parent = group,
                                       .text = "Convert space to underscores",
                                       .bounds = {left, 102, left_width, 17}});
  artist_check_.Create({.parent = group, .text = "Artist", .bounds = {right, 48, right_width, 17}});
  title_check_.Create({.parent = group, .text = "Title", .bounds = {right, 66, right_width, 17}});
  append_to_name_check_.Create({.parent = group,
                                .text = "Append new name to current",
                                .bounds = {right, 84, right_width, 17}});
  show_path_check_.Create(
      {.parent = group, .text = "Show path", .bounds = {right, 102, right_width, 17}});
  // The states at start, set before the rules are wired so that none runs.
  track_number_check_.SetChecked(true);
  track_number_from_name_check_.SetChecked(true);
  tags_from_table_check_.SetChecked(true);
  title_check_.SetChecked(true);

  progress_bar_.Create({.parent = Handle(), .bounds = {0, 328, kClientWidth, 12}, .smooth = true});
  progress_bar_.SetRange(0, 100);
  progress_bar_.SetStep(1);

  button_panel_.Create({.parent = Handle(), .bounds = {0, 340, kClientWidth, kClientHeight - 340}});
  const int button_width = 75, button_height = 23, button_top = 7;
  rename_button_.Create({.parent = button_panel_.Handle(),
                         .text = "Rename!",
                         .bounds = {8, button_top, button_width, button_height}});
  cancel_button_.Create(
      {.parent = button_panel_.Handle(),
       .text = "Cancel",
       .bounds = {kClientWidth - 8 - button_width, button_top, button_width, button_height}});

  generate_button_.OnClick = [this] { OnGenerateClick(); };
  rename_button_.OnClick = [this] { OnRenameClick(); };
  cancel_button_.OnClick = [this] { OnCancelClick(); };
  track_number_check_.OnClick = [this] { OnTrackNumberClick(); };
  track_number_from_name_check_.OnClick = [this] { OnTrackNumberFromNameClick(); };
  artist_check_.OnClick = [this] { OnArtistClick(); };
  title_check_.OnClick = [this] { OnTitleClick(); };
  append_to_name_check_.OnClick = [this] { OnAppendToNameClick(); };
  show_path_check_.OnClick = [this] { OnShowPathClick(); };
  spaces_to_underscores_check_.OnClick = [this] { OnSpacesToUnderscoresClick(); };
  // "Take tags from table" has no rule: it counts at the next generation.
  first_number_box_.OnChange = [this] { OnFirstNumberChange(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { OnFormKeyDown(key, state); };
  OnResize = [this] { OnFormResize(); };
  // Closed by its border: only hidden, like "Cancel".
  SetCloseAction(ui::CloseAction::Hide);
  OnClose = [this](ui::CloseAction& action) { OnFormClose(action); };

  OnFormCreate();
  OnFormResize();
  ui::SetControlIds({
      {&new_names_grid_, kNewNamesGrid},
      {&options_group_, kOptionsGroup},
      {&generate_button_, kGenerateButton},
      {&first_number_label_, kFirstNumberLabel},
      {&first_number_box_, kFirstNumberBox},
      {&track_number_check_, kTrackNumberCheck},
      {&track_number_from_name_check_, kTrackNumberFromNameCheck},
      {&tags_from_table_check_, kTagsFromTableCheck},
      {&spaces_to_underscores_check_, kSpacesToUnderscoresCheck},
      {&artist_check_, kArtistCheck},
      {&title_check_, kTitleCheck},
      {&append_to_name_check_, kAppendToNameCheck},
      {&show_path_check_, kShowPathCheck},
      {&progress_bar_, kProgressBar},
      {&button_panel_, kButtonPanel},
      {&rename_button_, kRenameButton},
      {&cancel_button_, kCancelButton},
  });
}

void FileRenamerForm::OnFormCreate() {
  new_names_.SetCell(0, "New filenames");
  first_number_box_.SetEnabled(false);
}

void FileRenamerForm::OnRenameListedFilesClick() {
  CentreOnOwner();
  Show();
  OnGenerateClick();
}

RenamerOptions FileRenamerForm::Options() const {
  RenamerOptions options;
  options.write_track_number = track_number_check_.Checked();
  options.number_from_file_name = track_number_from_name_check_.Checked();
  options.tags_from_table = tags_from_table_check_.Checked();
  options.spaces_to_underscores = spaces_to_underscores_check_.Checked();
  options.write_artist = artist_check_.Checked();
  options.write_title = title_check_.Checked();
  options.append_to_current = append_to_name_check_.Checked();
  options.show_path = show_path_check_.Checked();
  return options;
}

void FileRenamerForm::OnGenerateClick() { Generate(); }

void FileRenamerForm::Generate() {
  const int run = ++generations_;
  const int count = tracks_ ? tracks_->FileCount() : 0;
  try {
    ui::WaitCursor wait;
    progress_bar_.SetRange(1, count + 1);
    progress_bar_.SetPosition(1);  // the last run left it at its end
    new_names_.EmptyRows(count + 2);
    // "Rename!" works on the files the names were made for, whatever the
    // list holds by then.
    named_paths_.clear();
    for (int row = 1; row <= count; ++row)
      named_paths_.push_back(tracks_->Cell(kFilenameColumn, row));

    const std::string typed = first_number_box_.Text();
    const std::string digits = CleanFirstNumber(typed);
    if (digits != typed) {
      // The change runs a generation of its own with the cleaned text; it
      // has built the very names this run would.
      first_number_box_.SetText(digits);
      if (generations_ != run) return;
    }
    if (!tracks_) return;
    RenamerHooks hooks;
    hooks.step = [this] { progress_bar_.StepIt(); };
    GenerateNewNames(
        *tracks_, Options(), FirstNumberValue(digits),
        [this](int row, const std::string& name) { new_names_.SetCell(row, name); }, hooks);
    progress_bar_.SetPosition(progress_bar_.Max());
  } catch (const std::exception& error) {
    // The hourglass has gone with the scope; the names made so far stay.
    ui::ShowStandardError(error.what());
  }
}

void FileRenamerForm::OnRenameClick() {
  if (!tracks_) return;
  std::vector<RenameRow> rows;
  for (size_t i = 0; i < named_paths_.size(); ++i)
    rows.push_back({named_paths_[i], new_names_.Cell(static_cast<int>(i) + 1)});
  std::vector<RenameFailure> failures;
  {
    ui::WaitCursor wait;
    progress_bar_.SetRange(0, CountNamedRows(rows));
    progress_bar_.SetPosition(0);
    failures = RenameFiles(rows, *tracks_, [this] { progress_bar_.StepIt(); });
    progress_bar_.SetPosition(progress_bar_.Max());
  }
  // A renamed row now stands for its file's new path.
  for (size_t i = 0; i < rows.size(); ++i) named_paths_[i] = rows[i].path;
  if (!failures.empty())
    ui::Dialogs().ShowMessage(
        {RenameFailureText(failures), "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
}

void FileRenamerForm::OnCancelClick() { Close(); }

void FileRenamerForm::OnFormClose(ui::CloseAction& /*action*/) {
  new_names_.EmptyRows(2);
  named_paths_.clear();
  if (Owner() && Owner()->Handle())
    RedrawWindow(Owner()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void FileRenamerForm::OnFormKeyDown(WORD& key, ui::ShiftState /*state*/) {
  // Esc in a name being edited cancels that edit, not the window (whose
  // closing would empty the grid, with every edit made).
  if (key != VK_ESCAPE || new_names_grid_.Editing()) return;
  key = 0;
  Close();
}

void FileRenamerForm::OnFormResize() {
  new_names_.SetColumnWidth(Width() - 14);
  progress_bar_.SetBounds(0, options_group_.Top() + options_group_.Height(), progress_bar_.Width(),
                          progress_bar_.Height());
}

void FileRenamerForm::OnTrackNumberClick() {
  const bool numbered = track_number_check_.Checked();
  track_number_from_name_check_.SetEnabled(numbered);
  first_number_box_.SetEnabled(numbered);
  Generate();
}

void FileRenamerForm::OnTrackNumberFromNameClick() {
  first_number_box_.SetEnabled(!track_number_from_name_check_.Checked());
  Generate();
}

void FileRenamerForm::OnArtistClick() { Generate(); }
void FileRenamerForm::OnTitleClick() { Generate(); }
void FileRenamerForm::OnAppendToNameClick() { Generate(); }
void FileRenamerForm::OnShowPathClick() { Generate(); }
void FileRenamerForm::OnSpacesToUnderscoresClick() { Generate(); }
void FileRenamerForm::OnFirstNumberChange() { Generate(); }

}  // namespace tarvolin
