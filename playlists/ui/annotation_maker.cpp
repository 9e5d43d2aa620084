/*
 * Runs a window that writes the track list as annotation text and rebuilds that text when its
 * options change. The controls themselves hold the options; each rebuild reads them afresh,
 * replaces the whole text and then sorts it if asked. The click rules also change one another's
 * boxes, and such a change runs the other box's rule in turn, so one click can pass through
 * several rules before the text settles. Sorting by name and taking numbers from file names
 * exclude each other: the one switched on last wins.
 */
#include "playlists/ui/annotation_maker.h"

#include <windows.h>

#include "platform/text_compare.h"
#include "platform/ui/application.h"

namespace tarvolin {

// Keeps only a pointer to tracks, so the list must outlive the form's use of it.
void AnnotationMakerForm::Create(TrackList& tracks, ui::Form& owner) {
  tracks_ = &tracks;
  ui::FormOptions options;
  options.caption = "Annotation maker";
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  options.border = ui::BorderStyle::Fixed;
  options.minimize_box = true;
  options.owner = &owner;
  ui::Form::Create(options);

  // The rows fill the client height exactly: the text ends at 8 + 225 = 233, the bar at 239 + 12 =
  // 251, the group at 257 + 80 = 337 and the buttons at 345 + 23 = 368, which leaves the margin of
  // 8 below them.
  const int margin = 8, inner = kClientWidth - 2 * margin;
  text_memo_.Create({.parent = Handle(), .bounds = {margin, margin, inner, 225}});
  progress_bar_.Create({.parent = Handle(), .bounds = {margin, 239, inner, 12}, .smooth = true});
  progress_bar_.SetRange(0, 100);
  progress_bar_.SetStep(1);

  // The modes on the left, the three boxes beside them.
  options_group_.Create(
      {.parent = Handle(), .text = "Options", .bounds = {margin, 257, inner, 80}});
  const HWND group = options_group_.Handle();
  each_artist_once_radio_.Create({.parent = group,
                                  .text = "Short - each artist once (MP3 CD)",
                                  .bounds = {10, 18, 212, 17},
                                  .first_in_group = true});
  titles_only_radio_.Create(
      {.parent = group, .text = "Short - titles only (cassette)", .bounds = {10, 37, 212, 17}});
  artist_and_title_radio_.Create(
      {.parent = group, .text = "Detailed - artist and title", .bounds = {10, 56, 212, 17}});
  add_number_check_.Create({.parent = group, .text = "Add number", .bounds = {232, 18, 124, 17}});
  number_from_file_name_check_.Create(
      {.parent = group, .text = "Get from filename", .bounds = {232, 37, 124, 17}});
  sort_by_name_check_.Create(
      {.parent = group, .text = "Sort by name", .bounds = {232, 56, 124, 17}});
  // The states at start, set before the rules are wired so that none runs.
  artist_and_title_radio_.SetChecked(true);
  add_number_check_.SetChecked(true);
  number_from_file_name_check_.SetChecked(true);

  const int button_top = 345, button_width = 75, button_height = 23;
  refresh_button_.Create({.parent = Handle(),
                          .text = "Refresh",
                          .bounds = {margin, button_top, button_width, button_height}});
  cancel_button_.Create(
      {.parent = Handle(),
       .text = "Cancel",
       .bounds = {kClientWidth - margin - button_width, button_top, button_width, button_height}});

  each_artist_once_radio_.OnClick = [this] { OnEachArtistOnceClick(); };
  titles_only_radio_.OnClick = [this] { OnTitlesOnlyClick(); };
  artist_and_title_radio_.OnClick = [this] { OnArtistAndTitleClick(); };
  add_number_check_.OnClick = [this] { OnAddNumberClick(); };
  number_from_file_name_check_.OnClick = [this] { OnNumberFromFileNameClick(); };
  sort_by_name_check_.OnClick = [this] { OnSortByNameClick(); };
  refresh_button_.OnClick = [this] { OnRefreshClick(); };
  cancel_button_.OnClick = [this] { OnCancelClick(); };
  // Closed by its border: only hidden, like "Cancel".
  SetCloseAction(ui::CloseAction::Hide);
  // Esc is "Cancel"; Enter stays the text box's, Tab walks the controls.
  key_preview = true;
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key != VK_ESCAPE) return;
    key = 0;
    OnCancelClick();
  };
  ui::SetControlIds({
      {&text_memo_, kTextMemo},
      {&progress_bar_, kProgressBar},
      {&options_group_, kOptionsGroup},
      {&each_artist_once_radio_, kEachArtistOnceRadio},
      {&titles_only_radio_, kTitlesOnlyRadio},
      {&artist_and_title_radio_, kArtistAndTitleRadio},
      {&add_number_check_, kAddNumberCheck},
      {&number_from_file_name_check_, kNumberFromFileNameCheck},
      {&sort_by_name_check_, kSortByNameCheck},
      {&refresh_button_, kRefreshButton},
      {&cancel_button_, kCancelButton},
  });
}

void AnnotationMakerForm::OnMakeAnnotationClick() {
  text_memo_.SetText("");
  CentreOnOwner();
  Show();
}

void AnnotationMakerForm::OnRefreshClick() { RefreshText(); }

void AnnotationMakerForm::OnCancelClick() { Close(); }

AnnotationOptions AnnotationMakerForm::Options() const {
  AnnotationOptions options;
  // Detailed is the fallback, so it also applies if no radio button is checked.
  options.mode = each_artist_once_radio_.Checked() ? AnnotationMode::EachArtistOnce
                 : titles_only_radio_.Checked()    ? AnnotationMode::TitlesOnly
                                                   : AnnotationMode::Detailed;
  options.add_number = add_number_check_.Checked();
  options.number_from_file_name = number_from_file_name_check_.Checked();
  return options;
}

// Without a list the count is 0 and the text becomes empty. What the user typed into the box is
// lost with each rebuild.
void AnnotationMakerForm::RefreshText() {
  const int count = tracks_ ? tracks_->FileCount() : 0;
  progress_bar_.SetRange(0, count);
  std::vector<std::string> lines;
  {
    ui::WaitCursor wait;
    if (tracks_)
      lines =
          BuildAnnotationLines(*tracks_, Options(), UpperCase, [this] { progress_bar_.StepIt(); });
    // Empties the bar again, so that it shows progress only while the lines are being built.
    progress_bar_.SetPosition(progress_bar_.Min());
    // One replacement of the whole text: the box updates once.
    text_memo_.SetText(JoinTextLines(lines));
  }
  if (sort_by_name_check_.Checked()) SortText();
}

// Works on the text in the box, not on the list, so RefreshText must have put the new text there
// first.
void AnnotationMakerForm::SortText() {
  // The lines as the text box holds them.
  text_memo_.SetText(JoinTextLines(
      SortAnnotationLines(SplitTextLines(text_memo_.Text()), add_number_check_.Checked())));
}

// A radio button's reaction also runs when another one unchecks it; the
// rules belong to the one that becomes chosen.

void AnnotationMakerForm::OnEachArtistOnceClick() {
  // The mode is already the new one when the boxes below change, so a rebuild that they set off
  // uses it. With "Get from filename" and "Sort by name" both clear beforehand, nothing changes
  // and the old text stays until the next rebuild.
  if (!each_artist_once_radio_.Checked()) return;
  // The text is rebuilt only through these boxes' own rules, when they change.
  number_from_file_name_check_.SetChecked(false);
  number_from_file_name_check_.SetEnabled(false);
  sort_by_name_check_.SetChecked(false);
}

void AnnotationMakerForm::OnTitlesOnlyClick() {
  if (!titles_only_radio_.Checked()) return;
  number_from_file_name_check_.SetEnabled(true);
  // If the box was clear, its own rule runs here and takes a checked sort away. The rebuild below
  // is still needed for the case where the box was already checked and no rule ran.
  number_from_file_name_check_.SetChecked(true);
  RefreshText();
}

void AnnotationMakerForm::OnArtistAndTitleClick() {
  if (!artist_and_title_radio_.Checked()) return;
  // Only enables the box and leaves its check as it was: coming from "each artist once", which
  // cleared it, it is still clear.
  number_from_file_name_check_.SetEnabled(true);
  RefreshText();
}

void AnnotationMakerForm::OnAddNumberClick() {
  // Without numbers the file name's number means nothing: the box stays
  // checked but cannot be changed.
  number_from_file_name_check_.SetEnabled(add_number_check_.Checked());
  // Also when numbers are switched off. If this changes the box, its rule unchecks "Sort by name"
  // before the rebuild below.
  number_from_file_name_check_.SetChecked(true);
  RefreshText();
}

void AnnotationMakerForm::OnNumberFromFileNameClick() {
  if (keeping_sort_) return;
  if (sort_by_name_check_.Checked()) {
    // The sort rule finds its box clear, skips its first block and rebuilds, so a second
    // RefreshText here would only repeat the work.
    sort_by_name_check_.SetChecked(false);  // its rule rebuilds the text
  } else {
    RefreshText();
  }
}

void AnnotationMakerForm::OnSortByNameClick() {
  if (sort_by_name_check_.Checked() && number_from_file_name_check_.Checked()) {
    // Without the flag, unchecking the other box would run its rule while the sort is checked, and
    // that rule would undo the click being handled. The flag must be cleared right after, or later
    // clicks on that box would be ignored.
    keeping_sort_ = true;
    number_from_file_name_check_.SetChecked(false);
    keeping_sort_ = false;
  }
  RefreshText();
}

}  // namespace tarvolin
