// A status bar with panels of set widths; the last panel takes the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace tarvolin::ui {

struct StatusBarArgs {
  HWND parent = nullptr;
  int panels = 1;
  int height = 19;
};

class StatusBar : public Control {
 public:
  // Created along the bottom of parent, height pixels high.
  void Create(const StatusBarArgs& args);
  int PanelCount() const { return static_cast<int>(widths_.size()); }
  void SetPanelWidth(int panel, int width);
  int PanelWidth(int panel) const { return widths_.at(static_cast<size_t>(panel)); }
  void SetPanelText(int panel, const std::string& text);
  std::string PanelText(int panel) const;
  // The panel's rectangle in the bar's client area, as the bar draws it.
  RECT PanelRect(int panel) const;

 private:
  void ApplyParts();
  std::vector<int> widths_;
};

}  // namespace tarvolin::ui
