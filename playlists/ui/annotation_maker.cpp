#include "playlists/ui/annotation_maker.h"

#include <windows.h>

#include "platform/text_compare.h"
#include "platform/ui/application.h"

namespace tarvolin {

void TForm6::Create(TrackList& tracks, ui::Form& owner) {
  tracks_ = &tracks;
  ui::FormOptions options;
  options.caption = "Annotation maker";
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  options.border = ui::BorderStyle::Fixed;
  options.minimize_box = true;
  options.owner = &owner;
  ui::Form::Create(options);

  const int margin = 8, inner = kClientWidth - 2 * margin;
  Memo1.Create({.parent = Handle(), .bounds = {margin, margin, inner, 225}});
  ProgressBar1.Create({.parent = Handle(), .bounds = {margin, 239, inner, 12}, .smooth = true});
  ProgressBar1.SetRange(0, 100);
  ProgressBar1.SetStep(1);

  // The modes on the left, the three boxes beside them.
  GroupBox6.Create({.parent = Handle(), .text = "Options", .bounds = {margin, 257, inner, 80}});
  const HWND group = GroupBox6.Handle();
  RadioButton5.Create({.parent = group,
                       .text = "Short - each artist once (MP3 CD)",
                       .bounds = {10, 18, 212, 17},
                       .first_in_group = true});
  RadioButton6.Create(
      {.parent = group, .text = "Short - titles only (cassette)", .bounds = {10, 37, 212, 17}});
  RadioButton7.Create(
      {.parent = group, .text = "Detailed - artist and title", .bounds = {10, 56, 212, 17}});
  CBAddTrNum.Create({.parent = group, .text = "Add number", .bounds = {232, 18, 124, 17}});
  CBGetFrName.Create({.parent = group, .text = "Get from filename", .bounds = {232, 37, 124, 17}});
  cbSort.Create({.parent = group, .text = "Sort by name", .bounds = {232, 56, 124, 17}});
  // The states at start, set before the rules are wired so that none runs.
  RadioButton7.SetChecked(true);
  CBAddTrNum.SetChecked(true);
  CBGetFrName.SetChecked(true);

  const int button_top = 345, button_width = 75, button_height = 23;
  SpeedButton3.Create({.parent = Handle(),
                       .text = "Refresh",
                       .bounds = {margin, button_top, button_width, button_height}});
  SpeedButton1.Create(
      {.parent = Handle(),
       .text = "Cancel",
       .bounds = {kClientWidth - margin - button_width, button_top, button_width, button_height}});

  RadioButton5.OnClick = [this] { RadioButton5Click(); };
  RadioButton6.OnClick = [this] { RadioButton6Click(); };
  RadioButton7.OnClick = [this] { RadioButton7Click(); };
  CBAddTrNum.OnClick = [this] { CBAddTrNumClick(); };
  CBGetFrName.OnClick = [this] { CBGetFrNameClick(); };
  cbSort.OnClick = [this] { cbSortClick(); };
  SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  // Closed by its border: only hidden, like "Cancel".
  SetCloseAction(ui::CloseAction::Hide);
}

void TForm6::Makeannotation1Click() {
  Memo1.SetText("");
  CentreOnOwner();
  Show();
}

void TForm6::SpeedButton3Click() { RefreshText(); }

void TForm6::SpeedButton1Click() { Close(); }

AnnotationOptions TForm6::Options() const {
  AnnotationOptions options;
  options.mode = RadioButton5.Checked()   ? AnnotationMode::EachArtistOnce
                 : RadioButton6.Checked() ? AnnotationMode::TitlesOnly
                                          : AnnotationMode::Detailed;
  options.add_number = CBAddTrNum.Checked();
  options.number_from_file_name = CBGetFrName.Checked();
  return options;
}

void TForm6::RefreshText() {
  const int count = tracks_ ? tracks_->FileCount() : 0;
  ProgressBar1.SetRange(0, count);
  std::vector<std::string> lines;
  {
    ui::WaitCursor wait;
    if (tracks_)
      lines =
          BuildAnnotationLines(*tracks_, Options(), UpperCase, [this] { ProgressBar1.StepIt(); });
    ProgressBar1.SetPosition(ProgressBar1.Min());
    // One replacement of the whole text: the box updates once.
    Memo1.SetText(JoinTextLines(lines));
  }
  if (cbSort.Checked()) SortText();
}

void TForm6::SortText() {
  // The lines as the text box holds them.
  Memo1.SetText(
      JoinTextLines(SortAnnotationLines(SplitTextLines(Memo1.Text()), CBAddTrNum.Checked())));
}

// A radio button's reaction also runs when another one unchecks it; the
// rules belong to the one that becomes chosen.

void TForm6::RadioButton5Click() {
  if (!RadioButton5.Checked()) return;
  // The text is rebuilt only through these boxes' own rules, when they change.
  CBGetFrName.SetChecked(false);
  CBGetFrName.SetEnabled(false);
  cbSort.SetChecked(false);
}

void TForm6::RadioButton6Click() {
  if (!RadioButton6.Checked()) return;
  CBGetFrName.SetEnabled(true);
  CBGetFrName.SetChecked(true);
  RefreshText();
}

void TForm6::RadioButton7Click() {
  if (!RadioButton7.Checked()) return;
  CBGetFrName.SetEnabled(true);
  RefreshText();
}

void TForm6::CBAddTrNumClick() {
  // Without numbers the file name's number means nothing: the box stays
  // checked but cannot be changed.
  CBGetFrName.SetEnabled(CBAddTrNum.Checked());
  CBGetFrName.SetChecked(true);
  RefreshText();
}

void TForm6::CBGetFrNameClick() {
  if (keeping_sort_) return;
  if (cbSort.Checked()) {
    cbSort.SetChecked(false);  // its rule rebuilds the text
  } else {
    RefreshText();
  }
}

void TForm6::cbSortClick() {
  if (cbSort.Checked() && CBGetFrName.Checked()) {
    keeping_sort_ = true;
    CBGetFrName.SetChecked(false);
    keeping_sort_ = false;
  }
  RefreshText();
}

}  // namespace tarvolin
