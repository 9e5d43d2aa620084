#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/picture.h"

namespace tarvolin::ui {
namespace {

// A picture of two pixels: red on the left, blue on the right.
Bitmap RedBlue() {
  Bitmap bitmap = Bitmap::Create(2, 1);
  unsigned char* row = bitmap.Row(0);
  row[2] = 255;  // left pixel red
  row[3] = 255;  // right pixel blue
  return bitmap;
}

// What the control draws, taken through WM_PRINTCLIENT into a bitmap.
Bitmap Rendering(const Picture& picture, int width, int height) {
  Bitmap target = Bitmap::Create(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target.Handle());
  SendMessageA(picture.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  SelectObject(dc, old);
  DeleteDC(dc);
  return target;
}

TEST(PictureTest, TargetRectStretchesOrCentresWithTruncatedHalves) {
  struct Case {
    PictureFit fit;
    int client_width, client_height, picture_width, picture_height;
    RECT expected;
  };
  const Case cases[] = {
      {PictureFit::Stretch, 393, 295, 400, 300, {0, 0, 393, 295}},
      {PictureFit::Centre, 400, 250, 400, 300, {0, -25, 400, 275}},
      {PictureFit::Centre, 365, 250, 400, 300, {-18, -25, 382, 275}},  // 182 - 200
      {PictureFit::Centre, 41, 21, 10, 5, {15, 8, 25, 13}},            // 20 - 5, 10 - 2
  };
  for (const Case& c : cases) {
    const RECT r = Picture::TargetRect(c.fit, c.client_width, c.client_height, c.picture_width,
                                       c.picture_height);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST(PictureTest, DrawsItsPictureStretchedOrCentred) {
  Form form;
  form.Create({"Picture", 200, 100});
  Picture picture;
  picture.Create({.parent = form.Handle(), .bounds = {10, 10, 40, 20}});
  EXPECT_EQ(picture.Width(), 40);
  EXPECT_EQ(picture.Height(), 20);
  EXPECT_EQ(picture.Fit(), PictureFit::Stretch);

  // No picture: the face colour only.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(Rendering(picture, 40, 20).PixelAt(20, 10), face);

  picture.SetBitmap(RedBlue());
  EXPECT_EQ(picture.GetBitmap().Width(), 2);
  // Stretching smooths the colours (halftone), so the two halves are
  // checked for which colour rules them.
  Bitmap stretched = Rendering(picture, 40, 20);
  const COLORREF left = stretched.PixelAt(3, 3);
  const COLORREF right = stretched.PixelAt(36, 16);
  EXPECT_GT(GetRValue(left), 180);
  EXPECT_LT(GetBValue(left), 80);
  EXPECT_LT(GetRValue(right), 80);
  EXPECT_GT(GetBValue(right), 180);

  picture.SetFit(PictureFit::Centre);
  Bitmap centred = Rendering(picture, 40, 20);
  EXPECT_EQ(centred.PixelAt(19, 10), RGB(255, 0, 0));
  EXPECT_EQ(centred.PixelAt(20, 10), RGB(0, 0, 255));
  EXPECT_EQ(centred.PixelAt(3, 3), face);
  EXPECT_EQ(centred.PixelAt(21, 10), face);
}

}  // namespace
}  // namespace tarvolin::ui
