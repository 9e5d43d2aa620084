#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/splash_form.h"
#include "resources/resource_ids.h"
#include "tests/support/form_controls.h"
#include "tests/support/source_file.h"

namespace tarvolin {
namespace {

// The program's picture as committed (the bytes its resources embed).
ui::Bitmap SplashPicture() {
  const std::vector<char> bytes = ReadSourceFile("resources/splash.jpg");
  return ui::DecodeJpeg(bytes.data(), bytes.size());
}

// The splash window's parts, found by their IDs.
SplashForm::BevelPanel& BevelOf(const SplashForm& splash) {
  return ControlIn<SplashForm::BevelPanel>(splash, SplashForm::kBevelPanel);
}
ui::Picture& PictureOf(const SplashForm& splash) {
  return ControlIn<ui::Picture>(splash, SplashForm::kPicture);
}

RECT ClientOf(const ui::Window& window) {
  RECT r{};
  GetClientRect(window.Handle(), &r);
  return r;
}

TEST(SplashFormTest, BorderlessCentredWindowWithBevelledPanelAndStretchedPicture) {
  SplashForm splash;
  splash.Create(SplashPicture());
  ASSERT_NE(splash.Handle(), nullptr);
  EXPECT_FALSE(splash.Visible());  // created hidden

  const LONG_PTR style = GetWindowLongPtrA(splash.Handle(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME), 0);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_NE(style & WS_POPUP, 0);
  EXPECT_EQ(splash.ClientWidth(), 397);
  EXPECT_EQ(splash.ClientHeight(), 299);

  RECT outer{};
  GetWindowRect(splash.Handle(), &outer);
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(std::abs(outer.left - (screen_width - outer.right)), 1);
  EXPECT_LE(std::abs(outer.top - (screen_height - outer.bottom)), 1);

  // The panel fills the window; the picture fills the panel inside its bevels.
  const SplashForm::BevelPanel& bevel_panel = BevelOf(splash);
  const ui::Picture& picture = PictureOf(splash);
  EXPECT_EQ(GetParent(bevel_panel.Handle()), splash.Handle());
  const RECT panel = bevel_panel.Bounds();
  EXPECT_EQ(panel.left, 0);
  EXPECT_EQ(panel.top, 0);
  EXPECT_EQ(bevel_panel.Width(), 397);
  EXPECT_EQ(bevel_panel.Height(), 299);
  EXPECT_EQ(GetParent(picture.Handle()), bevel_panel.Handle());
  const int bevel = SplashForm::BevelPanel::kBevelWidth;
  EXPECT_EQ(picture.Left(), bevel);
  EXPECT_EQ(picture.Top(), bevel);
  EXPECT_EQ(picture.Width(), 397 - 2 * bevel);
  EXPECT_EQ(picture.Height(), 299 - 2 * bevel);
  EXPECT_EQ(picture.Fit(), ui::PictureFit::Stretch);

  EXPECT_EQ(splash.Picture().Width(), 400);
  EXPECT_EQ(splash.Picture().Height(), 300);
  EXPECT_EQ(&splash.Picture(), &picture.GetBitmap());
}

TEST(SplashFormTest, ShowAndPaintLeavesNothingToPaint) {
  SplashForm splash;
  splash.Create(SplashPicture());
  splash.ShowAndPaint();
  EXPECT_TRUE(splash.Visible());
  // Every part was painted before ShowAndPaint returned, without the event
  // loop having run.
  for (HWND window : {splash.Handle(), BevelOf(splash).Handle(), PictureOf(splash).Handle()})
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  const RECT client = ClientOf(PictureOf(splash));
  EXPECT_EQ(client.right, 393);
  splash.Hide();
  EXPECT_FALSE(splash.Visible());
}

TEST(SplashFormTest, PictureCopyOutlivesTheSplashWindow) {
  auto splash = std::make_unique<SplashForm>();
  splash->Create(SplashPicture());
  ASSERT_FALSE(splash->Picture().Empty());
  const COLORREF hub = splash->Picture().PixelAt(214, 110);
  ui::Bitmap copy = splash->Picture().Copy();
  const HWND handle = splash->Handle();
  splash.reset();  // hidden and destroyed after the other windows exist
  EXPECT_FALSE(IsWindow(handle));
  ASSERT_FALSE(copy.Empty());
  EXPECT_EQ(copy.Width(), 400);
  EXPECT_EQ(copy.PixelAt(214, 110), hub);
}

TEST(SplashFormTest, CreateTakesThePictureFromTheProgramsResource) {
  // A test program carries the splash resource only when it is linked with
  // the program's resources; without it the window comes up all the same,
  // with an empty image.
  const ui::Bitmap resource = ui::LoadJpegResource(nullptr, IDR_SPLASH);
  SplashForm splash;
  splash.Create();
  ASSERT_NE(splash.Handle(), nullptr);
  EXPECT_EQ(splash.ClientWidth(), 397);
  EXPECT_EQ(splash.Picture().Empty(), resource.Empty());
  EXPECT_EQ(splash.Picture().Width(), resource.Width());
  EXPECT_EQ(splash.Picture().PixelAt(214, 110), resource.PixelAt(214, 110));
}

}  // namespace
}  // namespace tarvolin
