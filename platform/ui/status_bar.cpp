/*
 * Wraps the system status bar control: panel widths are kept here and sent again as a whole on
 * every change, while panel texts live in the control and are read back from it.
 */
#include "platform/ui/status_bar.h"

#include <commctrl.h>

#include "platform/win32_wide.h"

namespace tarvolin::ui {

void StatusBar::Create(const StatusBarArgs& args) {
  RECT client{};
  GetClientRect(args.parent, &client);
  // CCS_NORESIZE keeps the height we give; the forms place the bar.
  CreateControl({.class_name = "msctls_statusbar32",
                 .style = CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                 .parent = args.parent,
                 .bounds = {0, client.bottom - args.height, client.right, args.height}});
  // A count of zero or less still gives one panel, so ApplyParts has at least one edge to send.
  widths_.assign(static_cast<size_t>(args.panels > 0 ? args.panels : 1), 50);
  ApplyParts();
}

void StatusBar::ApplyParts() {
  std::vector<int> edges;
  int right = 0;
  for (size_t i = 0; i < widths_.size(); ++i) {
    right += widths_[i];
    // The control wants right edges, not widths: 50, 80, 50 become 50, 130, -1, where -1 stretches
    // the last panel to the bar's end whatever its stored width.
    edges.push_back(i + 1 == widths_.size() ? -1 : right);
  }
  SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::SetPanelWidth(int panel, int width) {
  // An index out of range throws here, before the control is touched.
  widths_.at(static_cast<size_t>(panel)) = width;
  ApplyParts();
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
  SendMessageW(Handle(), SB_SETTEXTW, static_cast<WPARAM>(panel),
               reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

std::string StatusBar::PanelText(int panel) const {
  LRESULT info = SendMessageW(Handle(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0);
  // The low word is the length without the terminating null, hence one more.
  std::wstring text(static_cast<size_t>(LOWORD(info)) + 1, L'\0');
  SendMessageW(Handle(), SB_GETTEXTW, static_cast<WPARAM>(panel),
               reinterpret_cast<LPARAM>(text.data()));
  return FromWide(text.c_str());
}

RECT StatusBar::PanelRect(int panel) const {
  RECT r{};
  SendMessageW(Handle(), SB_GETRECT, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(&r));
  return r;
}

}  // namespace tarvolin::ui
