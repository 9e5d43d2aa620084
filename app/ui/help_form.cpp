/*
 * Builds a two-page help window that takes the place of the main window while it is up. ShowHelp
 * hides the main window and shows this one; the button, Escape and closing by the border lead
 * back. The form is hidden rather than destroyed, so one Create serves repeated calls of ShowHelp.
 * Create has to come first, because it stores the main window that is to be brought back.
 */
#include "app/ui/help_form.h"

#include "app/help_texts.h"

namespace tarvolin {

void TForm8::Create(const ui::Bitmap& picture, ui::Form& main) {
  main_ = &main;
  ui::FormOptions options;
  options.caption = HelpScreenCaption;
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  options.border = ui::BorderStyle::Fixed;
  options.minimize_box = true;
  options.centred = false;
  options.left = 248;
  options.top = 100;
  ui::Form::Create(options);
  // Lets OnKeyDown see Escape while a control has the focus.
  key_preview = true;

  const int button_width = 110, button_height = 22, margin = 6;
  // Leaves a strip for the button with a margin above and below it: 401 - 22 - 2 * 6 = 367 for the
  // pages.
  const int pages_height = kClientHeight - button_height - 2 * margin;
  PageControl2.Create({.parent = Handle(),
                       .bounds = {0, 0, kClientWidth, pages_height},
                       .edge = ui::TabEdge::Left});
  ui::Panel& about = PageControl2.AddPage(AboutPageCaption);
  ui::Panel& shortcuts = PageControl2.AddPage(ShortcutsPageCaption);
  const RECT page = PageControl2.PageRect();
  const int page_width = page.right - page.left;
  const int page_height = page.bottom - page.top;

  AboutPicturePanel.Create(
      {.parent = about.Handle(), .bounds = {0, 0, page_width, 250}, .bevel = ui::Bevel::Lowered});
  Image2.Create({.parent = AboutPicturePanel.Handle(),
                 .bounds = {2, 2, page_width - 4, 246},
                 .fit = ui::PictureFit::Centre});
  Image2.SetBitmap(picture.Copy());
  AboutTextPanel.Create(
      {.parent = about.Handle(), .bounds = {0, 252, page_width, 90}, .bevel = ui::Bevel::Lowered});
  Label17.Create({.parent = AboutTextPanel.Handle(), .text = AboutText(), .left = 8, .top = 8});

  ShortcutPanel.Create({.parent = shortcuts.Handle(),
                        .bounds = {0, 0, page_width, page_height},
                        .bevel = ui::Bevel::Lowered});
  Label18.Create({.parent = ShortcutPanel.Handle(), .text = ShortcutText(), .left = 0, .top = 8});
  Label18.SetBold(true);
  // Centred only now, since bold type changes the label's width.
  Label18.SetLeft(CenteredLabelLeft(ShortcutPanel.Width(), Label18.Width()));

  SpeedButton13.Create(
      {.parent = Handle(),
       .text = "Back to main (Esc)",
       .bounds = {kClientWidth - button_width - margin, kClientHeight - button_height - margin,
                  button_width, button_height}});
  SpeedButton13.OnClick = [this] { SpeedButton13Click(); };
  PageControl2.SetActivePage(0);

  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) SpeedButton13Click();
  };
  // Closed by its border: only hidden, and the main window comes back.
  SetCloseAction(ui::CloseAction::Hide);
  OnClose = [this](ui::CloseAction&) {
    if (main_) main_->Show();
  };
}

void TForm8::ShowHelp() {
  if (main_) main_->Hide();
  Show();
}

void TForm8::SpeedButton13Click() {
  // The main window comes first, so that one window of the program stays visible during the
  // change.
  if (main_) main_->Show();
  Hide();
}

}  // namespace tarvolin
