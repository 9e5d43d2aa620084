#include "platform/ui/page_control.h"

#include <commctrl.h>

#include "platform/win32_wide.h"

namespace tarvolin::ui {

void PageControl::Create(const PageControlArgs& args) {
  DWORD style = TCS_MULTILINE | WS_CLIPCHILDREN | WS_TABSTOP;
  if (args.edge == TabEdge::Bottom) style |= TCS_BOTTOM;
  if (args.edge == TabEdge::Left) style |= TCS_VERTICAL;
  CreateControl({.class_name = "SysTabControl32",
                 .style = style,
                 .parent = args.parent,
                 .bounds = args.bounds});
}

Panel& PageControl::AddPage(const std::string& caption) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  std::wstring text = ToWide(caption);
  item.pszText = text.data();
  SendMessageW(Handle(), TCM_INSERTITEMW, pages_.size(), reinterpret_cast<LPARAM>(&item));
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
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  std::wstring text = ToWide(caption);
  item.pszText = text.data();
  SendMessageW(Handle(), TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  LayOutPages();
}

std::string PageControl::PageCaption(int index) const {
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = sizeof(buffer) / sizeof(buffer[0]);
  SendMessageW(Handle(), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return FromWide(item.pszText);
}

int PageControl::ActivePage() const {
  return static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
}

void PageControl::SetActivePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowActivePage();
}

RECT PageControl::PageRect() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::SetTabPadding(int horizontal, int vertical) {
  SendMessageW(Handle(), TCM_SETPADDING, 0, MAKELPARAM(horizontal, vertical));
}

RECT PageControl::TabRect(int index) const {
  RECT r{};
  SendMessageW(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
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
