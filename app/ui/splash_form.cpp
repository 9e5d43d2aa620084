/*
 * Shows a borderless, centred picture inside a double bevel. Create builds the form, then the
 * panel on it, then the picture on the panel, each needing its parent's handle. ShowAndPaint comes
 * after that and draws at once.
 */
#include "app/ui/splash_form.h"

#include <utility>

#include "resources/resource_ids.h"

namespace tarvolin {

void SplashForm::BevelPanel::Create(const ui::ControlArgs& args) {
  // WS_CLIPCHILDREN keeps the panel's fill off the picture. The redraw styles repaint it whole on
  // a size change, since the bevels follow the edges.
  CreateOwn({.class_name = "TarvolinBevelPanel",
             .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
             .parent = args.parent,
             .bounds = args.bounds,
             .class_style = CS_HREDRAW | CS_VREDRAW});
}

LRESULT SplashForm::BevelPanel::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
    // Moves in one pixel so that the second edge lies inside the first; together they take up the
    // two pixels of kBevelWidth.
    InflateRect(&client, -1, -1);
    DrawEdge(dc, &client, BDR_SUNKENINNER, BF_RECT);
    EndPaint(Handle(), &paint);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;  // WM_PAINT fills everything
  return Window::HandleMessage(message, wparam, lparam);
}

void SplashForm::Create() { Create(ui::LoadJpegResource(nullptr, IDR_SPLASH)); }

void SplashForm::Create(ui::Bitmap picture) {
  // Centred on the whole screen, as the screen is before any window is up.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, WS_POPUP | WS_CLIPCHILDREN, FALSE, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  ui::FormOptions options;
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  options.border = ui::BorderStyle::None;
  options.minimize_box = false;
  options.centred = false;
  // On a 1920 x 1080 screen a 397 x 299 window goes to (761, 390), the halves rounded down.
  options.left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  options.top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  Form::Create(options);

  bevel_panel_.Create({.parent = Handle(), .bounds = {0, 0, kClientWidth, kClientHeight}});
  const int inset = BevelPanel::kBevelWidth;
  // Placed relative to the panel: at (2, 2), 393 x 295, which leaves the bevels uncovered.
  picture_.Create({.parent = bevel_panel_.Handle(),
                   .bounds = {inset, inset, kClientWidth - 2 * inset, kClientHeight - 2 * inset},
                   .fit = ui::PictureFit::Stretch});
  picture_.SetBitmap(std::move(picture));
  ui::SetControlIds({
      {&bevel_panel_, kBevelPanel},
      {&picture_, kPicture},
  });
}

void SplashForm::ShowAndPaint() {
  Show();
  // RDW_UPDATENOW has the paint messages handled before the call returns, and RDW_ALLCHILDREN
  // includes the panel and picture.
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace tarvolin
