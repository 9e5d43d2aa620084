// The help screen: the About page with the program's picture and the
// keyboard shortcuts. While it is shown the main window is hidden.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/jpeg_image.h"
#include "platform/ui/page_control.h"
#include "platform/ui/picture.h"

namespace tarvolin {

class HelpForm : public ui::Form {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kPageControl = 16900,
    kAboutPicturePanel,
    kAboutPicture,
    kAboutTextPanel,
    kAboutTextLabel,
    kShortcutPanel,
    kShortcutLabel,
    kBackButton,
  };

  static constexpr int kClientWidth = 373;
  static constexpr int kClientHeight = 401;

  // Copies the splash window's picture, which must exist now;
  // main is the window shown again when the help screen goes.
  void Create(const ui::Bitmap& picture, ui::Form& main);

  // The "About" command's part: the main window hidden, the help screen shown on the
  // page that was last in front.
  void ShowHelp();

 private:
  ui::PageControl page_control_;
  ui::Panel about_picture_panel_;
  ui::Picture about_picture_;
  ui::Panel about_text_panel_;
  ui::Label about_text_label_;
  ui::Panel shortcut_panel_;
  ui::Label shortcut_label_;
  ui::SpeedButton back_button_;

  // "Back to main (Esc)": the main window shown, then the help screen closed.
  void OnBackClick();

  ui::Form* main_form_ = nullptr;
};

}  // namespace tarvolin
