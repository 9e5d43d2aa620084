#include "fileops/ui/rename_dialog.h"

#include "fileops/rename_dialog.h"
#include "platform/file_system.h"
#include "platform/ui/dialogs.h"

namespace tarvolin {

namespace {

constexpr int kClientWidth = 264, kClientHeight = 78;

void ShowError(const std::string& text, ui::MessageIcon icon) {
  ui::Dialogs().ShowMessage({text, "Error", icon, ui::MessageButtons::Ok});
}

}  // namespace

void RenameDialog::Create(TrackList& tracks, ui::Form& owner) {
  tracks_ = &tracks;
  ui::FormOptions options;
  options.caption = "Rename file";
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  options.border = ui::BorderStyle::Fixed;
  options.minimize_box = false;
  options.owner = &owner;
  ui::Form::Create(options);

  const int margin = 8;
  new_name_label_.Create({.parent = Handle(), .text = "New name:", .left = margin, .top = margin});
  new_name_box_.Create({.parent = Handle(), .bounds = {margin, 26, kClientWidth - 2 * margin, 21}});
  const int button_width = 75, button_height = 23, button_top = 52;
  ok_button_.Create({.parent = Handle(),
                     .text = "Ok",
                     .bounds = {kClientWidth - margin - 2 * button_width - 6, button_top,
                                button_width, button_height}});
  cancel_button_.Create(
      {.parent = Handle(),
       .text = "Cancel",
       .bounds = {kClientWidth - margin - button_width, button_top, button_width, button_height}});
  ok_button_.OnClick = [this] { OnOkClick(); };
  cancel_button_.OnClick = [this] { OnCancelClick(); };
  key_preview = true;
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { OnFormKeyDown(key, state); };
  SetCloseAction(ui::CloseAction::Hide);
  ui::SetControlIds({
      {&new_name_label_, kNewNameLabel},
      {&new_name_box_, kNewNameBox},
      {&ok_button_, kOkButton},
      {&cancel_button_, kCancelButton},
  });
}

void RenameDialog::OnRenameFileClick() {
  const int row = tracks_->Row();
  const std::string& path = tracks_->Cell(kFilenameColumn, row);
  if (path.empty()) return;
  row_ = row;
  path_ = path;
  new_name_box_.SetText(FileNamePart(path));
  if (!Visible()) CentreOnOwner();
  Show();
  ::SetFocus(new_name_box_.Handle());
}

void RenameDialog::OnOkClick() {
  // The list may have changed while the dialog was open: renaming whatever
  // the row holds now would rename a file the user never saw here.
  if (tracks_->Cell(kFilenameColumn, row_) != path_) {
    ShowError("The track list has changed: the file is no longer in its row.",
              ui::MessageIcon::Error);
    Close();
    return;
  }
  const std::string name = TypedFileName(new_name_box_.Text());
  const std::string target = PathInOwnFolder(path_, name);
  std::string reason = RenameObstacle(path_, name);
  if (reason.empty()) {
    const FileOpResult moved = Files().Move(path_, target);
    if (moved) {
      tracks_->SetCell(kFilenameColumn, row_, target);
      Close();
      return;
    }
    reason = moved.error;
  }
  // File and row stay as they were; the dialog stays open with the typed
  // name, for another try or "Cancel".
  ShowError(RenameRefusalText(path_, target, reason), ui::MessageIcon::Error);
  if (Visible()) {
    ::SetFocus(new_name_box_.Handle());
    SendMessageW(new_name_box_.Handle(), EM_SETSEL, 0, -1);
  }
}

void RenameDialog::OnCancelClick() { Close(); }

void RenameDialog::OnFormKeyDown(WORD& key, ui::ShiftState) {
  if (key == VK_RETURN) {
    key = 0;
    OnOkClick();
  } else if (key == VK_ESCAPE) {
    key = 0;
    OnCancelClick();
  }
}

}  // namespace tarvolin
