// screenshots.exe FOLDER SAMPLES: shows the program's windows as the README
// shows them, one after the other, for make_screenshots.sh to take from the
// screen: the main window with the sample folder chosen in the browser and
// added to the track list (main-browser), the "Options" page (main-options),
// the two tag pages (main-fileinfo, main-tagwriter), the help screen (help),
// the file renamer (renamer) and the rename dialog (rename). The settings
// are the defaults: a key of its own is used and removed afterwards.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "app/ui/help_form.h"
#include "app/ui/main_form.h"
#include "fileops/ui/file_renamer.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "resources/resource_ids.h"
#include "tests/support/file_list_wait.h"
#include "tests/support/form_controls.h"

namespace {

using namespace tarvolin;

constexpr char kKey[] = "SOFTWARE\\Tarvolin\\Screenshots";

// Lets the windows paint, for a while.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    ui::Application::ProcessMessages();
    Sleep(50);
  }
}

// Shows the window as it is for the screenshot script, which takes it from
// the X server's screen: writes NAME.ready with the window's place on the
// screen ("WIDTH HEIGHT LEFT TOP") and keeps the windows painting until the
// script has removed that file.
bool ShowForScreenshot(HWND window, const std::string& folder, const std::string& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle();
  RECT r{};
  GetWindowRect(window, &r);
  const std::string ready = folder + "\\" + name + ".ready";
  FILE* out = std::fopen(ready.c_str(), "w");
  if (!out) {
    std::printf("could not write %s\n", ready.c_str());
    return false;
  }
  std::fprintf(out, "%ld %ld %ld %ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
  if (std::fclose(out) != 0) return false;
  for (int waited = 0; GetFileAttributesA(ready.c_str()) != INVALID_FILE_ATTRIBUTES; ++waited) {
    if (waited == 600) {
      std::printf("nobody took %s\n", name.c_str());
      return false;
    }
    ui::Application::ProcessMessages();
    Sleep(50);
  }
  std::printf("%s (%ld x %ld)\n", name.c_str(), r.right - r.left, r.bottom - r.top);
  return true;
}

// Brings the main window's page to the front with a click on its tab, as the
// user does; the focus goes back where it was, so that no focus frame shows
// on the tab in the picture.
void ShowPage(MainForm& main, MainPage page) {
  const HWND focus = GetFocus();
  ClickTab(main, MainForm::kPageControl, static_cast<int>(page));
  if (focus) SetFocus(focus);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshots.exe FOLDER SAMPLES\n");
    return 2;
  }
  const std::string folder = argv[1], samples = argv[2];
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES |
                                                      ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES |
                                                      ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  DeleteRegistryTree(kKey);
  int failures = 0;
  {
    MainForm main;
    main.Create(kKey);
    HelpForm help;
    help.Create(ui::LoadJpegResource(nullptr, IDR_SPLASH), main);
    main.SetHelpScreen(&help);
    ui::Application::SetMainForm(&main);
    main.Show();
    Settle();

    // The sample folder chosen in the tree (its selection fills the file
    // list) and added with "Add directory"; its first file selected in the
    // file list.
    if (!ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree).SelectPath(samples)) {
      std::fprintf(stderr, "screenshots.exe: no tree entry leads to %s\n", samples.c_str());
      ++failures;
    }
    ui::FileList& file_list = ControlIn<ui::FileList>(main, BrowserPage::kFileList);
    if (!WaitUntilFilled(file_list)) {
      std::fprintf(stderr, "screenshots.exe: the file list of %s was not filled\n",
                   samples.c_str());
      ++failures;
    }
    ClickControl(main, BrowserPage::kAddDirectoryButton);
    if (file_list.Count() > 0) file_list.SetSelected(0, true);
    main.Tracks().SetCurrentRow(2);
    failures += !ShowForScreenshot(main.Handle(), folder, "main-browser");

    ShowPage(main, MainPage::kOptions);
    failures += !ShowForScreenshot(main.Handle(), folder, "main-options");
    ShowPage(main, MainPage::kFileInfo);
    failures += !ShowForScreenshot(main.Handle(), folder, "main-fileinfo");
    ShowPage(main, MainPage::kTagWriter);
    ControlIn<ui::CheckBox>(main, TagWriterPage::kAllowTagChangesCheck).SetChecked(true);
    failures += !ShowForScreenshot(main.Handle(), folder, "main-tagwriter");

    main.RunCommand(MainCommand::kAbout);
    failures += !ShowForScreenshot(help.Handle(), folder, "help");
    ClickControl(help, HelpForm::kBackButton);

    // The file renamer over the sample rows, with the artist added; the
    // rename dialog for the current row.
    FileRenamerForm renamer;
    renamer.Create(main.Tracks(), main);
    ControlIn<ui::CheckBox>(renamer, FileRenamerForm::kArtistCheck).SetChecked(true);
    renamer.OnRenameListedFilesClick();
    failures += !ShowForScreenshot(renamer.Handle(), folder, "renamer");
    ClickControl(renamer, FileRenamerForm::kCancelButton);
    RenameDialog rename;
    rename.Create(main.Tracks(), main);
    rename.OnRenameFileClick();
    failures += !ShowForScreenshot(rename.Handle(), folder, "rename");
    ClickControl(rename, RenameDialog::kCancelButton);
    ControlIn<ui::CheckBox>(main, OptionsPage::kAutoSaveCheck).SetChecked(false);
  }
  DeleteRegistryTree(kKey);
  return failures == 0 ? 0 : 1;
}
