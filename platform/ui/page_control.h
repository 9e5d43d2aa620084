// A tab control whose pages are panels holding the page's controls. Tabs run
// along the top, the bottom or the left edge, in several rows when needed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace tarvolin::ui {

enum class TabEdge { Top, Bottom, Left };

struct PageControlArgs {
  HWND parent = nullptr;
  Rect bounds{};
  TabEdge edge = TabEdge::Top;
};

class PageControl : public Control {
 public:
  void Create(const PageControlArgs& args);
  // Appends a page; the panel is the parent of the page's controls.
  Panel& AddPage(const std::string& caption);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  Panel& Page(int index) { return *pages_.at(static_cast<size_t>(index)); }
  void SetPageCaption(int index, const std::string& caption);
  std::string PageCaption(int index) const;
  // The page in front; -1 when there is none.
  int ActivePage() const;
  // Brings a page to the front without running OnChange; an index out of
  // range changes nothing.
  void SetActivePage(int index);
  // The area the pages fill, in the control's client coordinates.
  RECT PageRect() const;
  // The space between a tab's caption and its edges, for the tabs added
  // afterwards.
  void SetTabPadding(int horizontal, int vertical);
  // Where a tab is, in the control's client coordinates.
  RECT TabRect(int index) const;

  // Runs when the user brings another page to the front.
  std::function<void()> OnChange;
  // Runs with a page's index each time it is about to come to the front
  // (by the user or by SetActivePage), before it shows: a page whose
  // controls are made when first needed is made there.
  std::function<void(int)> OnPageShowing;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnNotify(NMHDR* header, LRESULT* result) override;

 private:
  void ShowActivePage();
  void LayOutPages();
  std::vector<std::unique_ptr<Panel>> pages_;
};

}  // namespace tarvolin::ui
