#include "app/ui/help_form.h"

#include "app/help_texts.h"

namespace tarvolin {

void HelpForm::Create(const ui::Bitmap& picture, ui::Form& main) {
  main_form_ = &main;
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
  key_preview = true;

  const int button_width = 110, button_height = 22, margin = 6;
  const int pages_height = kClientHeight - button_height - 2 * margin;
  page_control_.Create({.parent = Handle(),
                        .bounds = {0, 0, kClientWidth, pages_height},
                        .edge = ui::TabEdge::Left});
  ui::Panel& about = page_control_.AddPage(AboutPageCaption);
  ui::Panel& shortcuts = page_control_.AddPage(ShortcutsPageCaption);
  const RECT page = page_control_.PageRect();
  const int page_width = page.right - page.left;
  const int page_height = page.bottom - page.top;

  about_picture_panel_.Create(
      {.parent = about.Handle(), .bounds = {0, 0, page_width, 250}, .bevel = ui::Bevel::Lowered});
  about_picture_.Create({.parent = about_picture_panel_.Handle(),
                         .bounds = {2, 2, page_width - 4, 246},
                         .fit = ui::PictureFit::Centre});
  about_picture_.SetBitmap(picture.Copy());
  about_text_panel_.Create(
      {.parent = about.Handle(), .bounds = {0, 252, page_width, 90}, .bevel = ui::Bevel::Lowered});
  about_text_label_.Create(
      {.parent = about_text_panel_.Handle(), .text = AboutText(), .left = 8, .top = 8});

  shortcut_panel_.Create({.parent = shortcuts.Handle(),
                          .bounds = {0, 0, page_width, page_height},
                          .bevel = ui::Bevel::Lowered});
  shortcut_label_.Create(
      {.parent = shortcut_panel_.Handle(), .text = ShortcutText(), .left = 0, .top = 8});
  shortcut_label_.SetBold(true);
  shortcut_label_.SetLeft(CenteredLabelLeft(shortcut_panel_.Width(), shortcut_label_.Width()));

  back_button_.Create(
      {.parent = Handle(),
       .text = "Back to main (Esc)",
       .bounds = {kClientWidth - button_width - margin, kClientHeight - button_height - margin,
                  button_width, button_height}});
  back_button_.OnClick = [this] { OnBackClick(); };
  page_control_.SetActivePage(0);

  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) OnBackClick();
  };
  // Closed by its border: only hidden, and the main window comes back.
  SetCloseAction(ui::CloseAction::Hide);
  OnClose = [this](ui::CloseAction&) {
    if (main_form_) main_form_->Show();
  };
  ui::SetControlIds({
      {&page_control_, kPageControl},
      {&about_picture_panel_, kAboutPicturePanel},
      {&about_picture_, kAboutPicture},
      {&about_text_panel_, kAboutTextPanel},
      {&about_text_label_, kAboutTextLabel},
      {&shortcut_panel_, kShortcutPanel},
      {&shortcut_label_, kShortcutLabel},
      {&back_button_, kBackButton},
  });
}

void HelpForm::ShowHelp() {
  if (main_form_) main_form_->Hide();
  Show();
}

void HelpForm::OnBackClick() {
  if (main_form_) main_form_->Show();
  Hide();
}

}  // namespace tarvolin
