// SplashForm: the splash window shown while the program starts.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/jpeg_image.h"
#include "platform/ui/picture.h"

namespace tarvolin {

class SplashForm : public ui::Form {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kBevelPanel = 17000,
    kPicture,
  };

  static constexpr int kClientWidth = 397;
  static constexpr int kClientHeight = 299;

  // A panel drawn with a raised outer and a lowered inner bevel, one pixel
  // each; its children sit inside the bevels.
  class BevelPanel : public ui::Window {
   public:
    static constexpr int kBevelWidth = 2;
    void Create(const ui::ControlArgs& args);

   protected:
    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  };

  // Creates the window hidden, with the program's picture from its
  // resources; a picture that cannot be loaded leaves the image empty.
  void Create();
  // The same with a picture of the caller's.
  void Create(ui::Bitmap picture);

  // Shows the window and paints it before returning: the event loop does not
  // run yet while the other windows are created.
  void ShowAndPaint();

  // The decoded picture, which the help screen copies while this window exists.
  const ui::Bitmap& Picture() const { return picture_.GetBitmap(); }

 private:
  BevelPanel bevel_panel_;
  ui::Picture picture_;
};

}  // namespace tarvolin
