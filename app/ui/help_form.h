// The help screen TForm8: the About page with the program's picture and the
// keyboard shortcuts. While it is shown the main window is hidden.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/jpeg_image.h"
#include "platform/ui/page_control.h"
#include "platform/ui/picture.h"

namespace tarvolin {

class TForm8 : public ui::Form {
 public:
  static constexpr int kClientWidth = 373;
  static constexpr int kClientHeight = 401;

  // FormCreate: copies the splash window's picture, which must exist now;
  // main is the window shown again when the help screen goes.
  void Create(const ui::Bitmap& picture, ui::Form& main);

  // Help2Click's part: the main window hidden, the help screen shown on the
  // page that was last in front.
  void ShowHelp();
  // "Back to main (Esc)": the main window shown, then the help screen closed.
  void SpeedButton13Click();

  ui::PageControl PageControl2;
  ui::Panel AboutPicturePanel;
  ui::Picture Image2;
  ui::Panel AboutTextPanel;
  ui::Label Label17;
  ui::Panel ShortcutPanel;
  ui::Label Label18;
  ui::SpeedButton SpeedButton13;

 private:
  ui::Form* main_ = nullptr;
};

}  // namespace tarvolin
