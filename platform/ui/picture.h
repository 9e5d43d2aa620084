// A control that shows a picture, stretched to fill it or centred in it.
#pragma once

#include "platform/ui/jpeg_image.h"
#include "platform/ui/window.h"

namespace tarvolin::ui {

enum class PictureFit { Stretch, Centre };

struct PictureArgs {
  HWND parent = nullptr;
  Rect bounds{};
  PictureFit fit = PictureFit::Stretch;
};

class Picture : public Window {
 public:
  // Throws WindowError when the window cannot be created.
  void Create(const PictureArgs& args);

  // Takes the picture over and repaints; an empty one clears the control.
  void SetBitmap(Bitmap bitmap);
  const Bitmap& GetBitmap() const { return bitmap_; }
  void SetFit(PictureFit fit);
  PictureFit Fit() const { return fit_; }

  // Where the picture lands in the client area of a control of the given
  // size: the whole area when stretched, the picture's own size in the
  // middle (halves truncated) when centred.
  static RECT TargetRect(PictureFit fit, int client_width, int client_height, int picture_width,
                         int picture_height);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Paint(HDC dc);
  Bitmap bitmap_;
  PictureFit fit_ = PictureFit::Stretch;
};

}  // namespace tarvolin::ui
