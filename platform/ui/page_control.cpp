/*
 * Wraps the Windows tab control and gives each tab a Panel, shown while its tab is selected. The
 * tab at index i belongs to pages_[i], and the control itself keeps the selected index. Whatever
 * may move the page area, such as a new tab, a new caption or a resize, leads to LayOutPages; a
 * change of selection leads to ShowActivePage.
 */
#include "platform/ui/page_control.h"

#include <commctrl.h>

namespace tarvolin::ui {

void PageControl::Create(const PageControlArgs& args) {
  // TCS_VERTICAL works only together with TCS_MULTILINE. WS_CLIPCHILDREN keeps the tab control
  // from painting over its pages, which are its child windows.
  DWORD style = TCS_MULTILINE | WS_CLIPCHILDREN | WS_TABSTOP;
  if (args.edge == TabEdge::Bottom) style |= TCS_BOTTOM;
  if (args.edge == TabEdge::Left) style |= TCS_VERTICAL;
  CreateControl(
      {.class_name = WC_TABCONTROLA, .style = style, .parent = args.parent, .bounds = args.bounds});
}

Panel& PageControl::AddPage(const std::string& caption) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  std::string text = caption;
  item.pszText = text.data();
  // Inserted at pages_.size() before the page is added, so that tab and page get the same index.
  SendMessageA(Handle(), TCM_INSERTITEMA, pages_.size(), reinterpret_cast<LPARAM>(&item));
  auto page = std::make_unique<Panel>();
  RECT r = PageRect();
  page->Create({.parent = Handle(), .bounds = {r.left, r.top, r.right - r.left, r.bottom - r.top}});
  pages_.push_back(std::move(page));
  // The tab rows may have grown.
  LayOutPages();
  ShowActivePage();
  return *pages_.back();
}

void PageControl::SetPageCaption(int index, const std::string& caption) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  std::string text = caption;
  item.pszText = text.data();
  SendMessageA(Handle(), TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // A longer or shorter caption can change the number of tab rows and so the space left for the
  // pages.
  LayOutPages();
}

std::string PageControl::PageCaption(int index) const {
  char buffer[256] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = sizeof(buffer);
  SendMessageA(Handle(), TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // The control may point pszText at its own text instead of filling buffer, so the pointer is
  // read back.
  return item.pszText ? item.pszText : "";
}

int PageControl::ActivePage() const {
  return static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
}

void PageControl::SetActivePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page is switched here, and OnChange does not run
  // for a change made by the program.
  SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowActivePage();
}

RECT PageControl::PageRect() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  // With FALSE the message turns the control's whole area into the part left for a page beside the
  // tabs.
  SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::SetTabPadding(int horizontal, int vertical) {
  SendMessageA(Handle(), TCM_SETPADDING, 0, MAKELPARAM(horizontal, vertical));
}

RECT PageControl::TabRect(int index) const {
  RECT r{};
  SendMessageA(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::ShowActivePage() {
  int active = ActivePage();
  // Runs before the page becomes visible, so it can be prepared unseen. With no selection
  // ActivePage is -1: the call is skipped and the loop hides all pages.
  if (OnPageShowing && active >= 0 && active < PageCount()) OnPageShowing(active);
  for (int i = 0; i < PageCount(); ++i) pages_[static_cast<size_t>(i)]->SetVisible(i == active);
}

void PageControl::LayOutPages() {
  RECT r = PageRect();
  for (auto& page : pages_) page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

LRESULT PageControl::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // The tab control handles the new size first, so PageRect then measures the rearranged tab rows.
  LRESULT result = Control::HandleMessage(message, wparam, lparam);
  if (message == WM_SIZE) LayOutPages();
  return result;
}

bool PageControl::OnNotify(NMHDR* header, LRESULT* result) {
  if (header->code != static_cast<UINT>(TCN_SELCHANGE)) return false;
  // The control has already moved its selection when it sends TCN_SELCHANGE, so ActivePage gives
  // the new page, and OnChange runs with that page showing.
  ShowActivePage();
  if (OnChange) OnChange();
  *result = 0;
  return true;
}

}  // namespace tarvolin::ui
