// Start-up: the splash window, the forms in their order, the event loop.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <memory>

#include "app/ui/help_form.h"
#include "app/ui/main_form.h"
#include "app/ui/splash_form.h"
#include "fileops/ui/file_renamer.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell_tree.h"
#include "platform/ui/win32_dialogs.h"
#include "playlists/ui/annotation_maker.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) try {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES |
                                                      ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES |
                                                      ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  using namespace tarvolin;
  ui::SetUnhandledErrorHandler([](const std::exception& e) { ui::ShowStandardError(e.what()); });

  // The shell's set-up runs while the splash and the first pages are made.
  ui::ShellTree::PrepareShell();
  auto splash = std::make_unique<TForm9>();
  splash->Create();
  splash->ShowAndPaint();
  ui::Application::SetTitle("");

  // The forms in their order; all but the main window stay hidden until a
  // command shows them.
  TForm1 main;
  main.Create();
  TForm5 renamer;
  renamer.Create(main.Tracks(), main);
  main.SetFileRenamer(&renamer);
  TForm6 annotation;
  annotation.Create(main.Tracks(), main);
  main.SetAnnotationMaker(&annotation);
  TForm8 help;
  // The help screen copies the splash picture, so the splash lives until now.
  help.Create(splash->Picture(), main);
  main.SetHelpScreen(&help);
  TForm11 rename;
  rename.Create(main.Tracks(), main);
  main.SetRenameDialog(&rename);
  splash.reset();

  ui::SystemDialogs().SetOwner(main.Handle());
  ui::Application::SetMainForm(&main);
  main.Show();
  return ui::Application::Run();
} catch (const std::exception& e) {
  // A form that could not be built (a window the system refused) ends the
  // start with the reason.
  tarvolin::ui::ShowStandardError(e.what());
  return 1;
}
