// Start-up: the splash window, the forms in their order, the event loop.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <memory>

#include "app/ui/browser_page.h"
#include "app/ui/help_form.h"
#include "app/ui/main_form.h"
#include "app/ui/splash_form.h"
#include "fileops/ui/file_renamer.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/file_journal.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell_tree.h"
#include "platform/ui/win32_dialogs.h"
#include "playlists/ui/annotation_maker.h"

namespace {

// A maker of a form that is made and created by the first call; later calls
// give the same form. form lives on in the caller.
template <class Form, class Create>
std::function<Form*()> MadeOnFirstUse(std::unique_ptr<Form>& form, Create create) {
  return [&form, create] {
    if (!form) {
      form = std::make_unique<Form>();
      create(*form);
    }
    return form.get();
  };
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) try {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES |
                                                      ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES |
                                                      ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  using namespace tarvolin;
  ui::SetUnhandledErrorHandler([](const std::exception& e) { ui::ShowStandardError(e.what()); });

  // Tag writes that a stop cut off are put back first, before any file is
  // read; the user hears of it once. An empty recovery folder costs one
  // search.
  if (const std::string recovered = RecoveryMessage(RecoverInterruptedWrites()); !recovered.empty())
    ui::Dialogs().ShowMessage({recovered, AppTitle, ui::MessageIcon::Warning});

  // The shell's set-up runs while the splash and the first pages are made.
  ui::ShellTree::PrepareShell(BrowserPage::ShellIcons());
  auto splash = std::make_unique<SplashForm>();
  splash->Create();
  splash->ShowAndPaint();
  ui::Application::SetTitle("");

  // The main window, with the pages and controls it shows. The other forms
  // stay hidden until a command shows them, so each is made when a command
  // first needs it; they live until the program ends.
  MainForm main;
  main.Create(kSettingsKey, MainForm::PageCreation::kWhenFirstShown);
  std::unique_ptr<FileRenamerForm> renamer;
  main.SetFileRenamerMaker(
      MadeOnFirstUse(renamer, [&](FileRenamerForm& form) { form.Create(main.Tracks(), main); }));
  std::unique_ptr<AnnotationMakerForm> annotation;
  main.SetAnnotationMakerMaker(MadeOnFirstUse(
      annotation, [&](AnnotationMakerForm& form) { form.Create(main.Tracks(), main); }));
  // The help screen shows the splash picture, which outlives the splash.
  const ui::Bitmap picture = splash->Picture().Copy();
  std::unique_ptr<HelpForm> help;
  main.SetHelpScreenMaker(
      MadeOnFirstUse(help, [&](HelpForm& form) { form.Create(picture, main); }));
  std::unique_ptr<RenameDialog> rename;
  main.SetRenameDialogMaker(
      MadeOnFirstUse(rename, [&](RenameDialog& form) { form.Create(main.Tracks(), main); }));
  splash.reset();

  ui::SystemDialogs().SetOwner(main.Handle());
  ui::Application::SetMainForm(&main);
  main.ShowAtKeptPlace();
  return ui::Application::Run();
} catch (const std::exception& e) {
  // A form that could not be built (a window the system refused) ends the
  // start with the reason.
  tarvolin::ui::ShowStandardError(e.what());
  return 1;
}
