// The main window as the copy command sees it, for the passes that copy.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "fileops/ui/copy_files.h"
#include "platform/ui/progress_bar.h"

namespace tarvolin::bench {

class CopyWindow : public CopyCommandContext {
 public:
  CopyWindow(ui::ProgressBar& progress, HWND window, std::string folder)
      : progress_(progress), window_(window), folder_(std::move(folder)) {}
  ui::ProgressBar& Progress() override { return progress_; }
  HWND MainWindow() const override { return window_; }
  std::string CopyFolder() const override { return folder_; }

 private:
  ui::ProgressBar& progress_;
  HWND window_;
  std::string folder_;
};

}  // namespace tarvolin::bench
