/*
 * Draws a bitmap into a child window, either stretched over the client area or centred at its own
 * size. The setters store the bitmap or the fit and invalidate the window, so the drawing waits
 * for WM_PAINT; WM_PRINTCLIENT draws the same way into a DC that the sender supplies. Both
 * messages go through Paint, which takes its geometry from TargetRect.
 */
#include "platform/ui/picture.h"

#include <utility>

namespace tarvolin::ui {

void Picture::Create(const PictureArgs& args) {
  // Set before the window exists, so that its first paint already uses the right fit.
  fit_ = args.fit;
  CreateOwn({.class_name = "TarvolinPicture",
             .style = WS_CHILD | WS_VISIBLE,
             .parent = args.parent,
             .bounds = args.bounds,
             .class_style = CS_HREDRAW | CS_VREDRAW});
}

void Picture::SetBitmap(Bitmap bitmap) {
  bitmap_ = std::move(bitmap);
  if (Handle() != nullptr) InvalidateRect(Handle(), nullptr, TRUE);
}

void Picture::SetFit(PictureFit fit) {
  fit_ = fit;
  if (Handle() != nullptr) InvalidateRect(Handle(), nullptr, TRUE);
}

RECT Picture::TargetRect(PictureFit fit, int client_width, int client_height, int picture_width,
                         int picture_height) {
  if (fit == PictureFit::Stretch) return RECT{0, 0, client_width, client_height};
  // Each half is truncated by itself: a client 101 wide and a picture 50 wide give 50 - 25 = 25. A
  // picture 300 wide in a client 100 wide starts at -100, so both sides are cropped.
  const int left = client_width / 2 - picture_width / 2;
  const int top = client_height / 2 - picture_height / 2;
  return RECT{left, top, left + picture_width, top + picture_height};
}

void Picture::Paint(HDC dc) {
  RECT client;
  GetClientRect(Handle(), &client);
  if (bitmap_.Empty()) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  const RECT target =
      TargetRect(fit_, client.right, client.bottom, bitmap_.Width(), bitmap_.Height());
  if (fit_ == PictureFit::Centre) {
    // The parts that the picture leaves free keep the face colour.
    HRGN rest = CreateRectRgnIndirect(&client);
    HRGN picture = CreateRectRgnIndirect(&target);
    // Only the area outside the picture is filled, so no pixel is painted twice and the picture
    // does not flicker.
    CombineRgn(rest, rest, picture, RGN_DIFF);
    FillRgn(dc, rest, GetSysColorBrush(COLOR_BTNFACE));
    DeleteObject(picture);
    DeleteObject(rest);
  }
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap_.Handle());
  SetStretchBltMode(dc, HALFTONE);
  // HALFTONE stretching uses a brush, whose origin must be set again after the mode is chosen.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
             source, 0, 0, bitmap_.Width(), bitmap_.Height(), SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

LRESULT Picture::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(Handle(), &paint);
      Paint(dc);
      EndPaint(Handle(), &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wparam));
      return 0;
    default:
      return Window::HandleMessage(message, wparam, lparam);
  }
}

}  // namespace tarvolin::ui
