// screenshots.exe FOLDER SAMPLES: the program's windows as the README shows
// them, each saved as a 24-bit BMP file in FOLDER: the main window with the
// sample folder chosen in the browser and added to the track list
// (main-browser.bmp), the "Options" page (main-options.bmp), the two tag
// pages (main-fileinfo.bmp, main-tagwriter.bmp), the help screen
// (help.bmp), the file renamer (renamer.bmp) and the rename dialog
// (rename.bmp). The settings are the defaults: a key of its own is used
// and removed afterwards.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/help_form.h"
#include "app/main_form.h"
#include "fileops/ui/rename_dialog.h"
#include "fileops/ui/renamer_form.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "resources/resource_ids.h"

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

// The window's area of the screen, as the user sees it.
bool SaveWindow(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle();
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD image_size = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
  file.bfSize = file.bfOffBits + image_size;
  info.bmiHeader.biSizeImage = image_size;
  bool ok = false;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
         std::fwrite(bits, 1, image_size, out) == image_size;
    ok = std::fclose(out) == 0 && ok;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "could not write", path.c_str(), width, height);
  return ok;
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
    TForm1 main;
    main.Create(kKey);
    TForm8 help;
    help.Create(ui::LoadJpegResource(nullptr, IDR_SPLASH), main);
    main.SetHelpScreen(&help);
    ui::Application::SetMainForm(&main);
    main.Show();
    Settle();

    // The sample folder chosen in the tree and added with "Add directory";
    // its first file selected in the file list.
    if (!main.Browser.ShellTreeView1.SelectPath(samples)) {
      std::fprintf(stderr, "screenshots.exe: no tree entry leads to %s\n", samples.c_str());
      ++failures;
    }
    main.Browser.ShellTreeView1Change();
    main.Browser.SpeedButton5Click();
    if (main.Browser.ListView1.Count() > 0) main.Browser.ListView1.SetSelected(0, true);
    main.Tracks().SetCurrentRow(2);
    failures += !SaveWindow(main.Handle(), folder + "\\main-browser.bmp");

    main.PageControl1.SetActivePage(3);
    failures += !SaveWindow(main.Handle(), folder + "\\main-options.bmp");
    main.PageControl1.SetActivePage(0);
    main.PageControl1Change();
    failures += !SaveWindow(main.Handle(), folder + "\\main-fileinfo.bmp");
    main.PageControl1.SetActivePage(1);
    main.TagWriter.CheckBox18.SetChecked(true);
    main.PageControl1Change();
    failures += !SaveWindow(main.Handle(), folder + "\\main-tagwriter.bmp");

    main.Help2Click();
    failures += !SaveWindow(help.Handle(), folder + "\\help.bmp");
    help.SpeedButton13Click();

    // The file renamer over the sample rows, with the artist added; the
    // rename dialog for the current row.
    TForm5 renamer;
    renamer.Create(main.Tracks(), main);
    renamer.CBWriteArtist.SetChecked(true);
    renamer.Rebamelistedfiles1Click();
    failures += !SaveWindow(renamer.Handle(), folder + "\\renamer.bmp");
    renamer.SpeedButton3Click();
    TForm11 rename;
    rename.Create(main.Tracks(), main);
    rename.Movefilesto1Click();
    failures += !SaveWindow(rename.Handle(), folder + "\\rename.bmp");
    rename.SpeedButton2Click();
    main.Options.Autosave.SetChecked(false);
  }
  DeleteRegistryTree(kKey);
  return failures == 0 ? 0 : 1;
}
