// The browser's file list ListView1: a list view of captions in list or
// small-icon style, every item with the same small icon (the shell's icon
// for ".mp3" files), several items selectable, captions editable in place.
#pragma once

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace tarvolin::ui {

class FileList : public Window {
 public:
  enum class ViewStyle { kList, kSmallIcons };

  FileList() = default;
  ~FileList() override;

  // Created in list style. Throws WindowError when the window cannot be
  // created.
  void Create(const ControlArgs& args);

  // The style holds until it is set again, whatever the items do.
  void SetViewStyle(ViewStyle style);
  ViewStyle GetViewStyle() const;

  // Redrawing is suspended between BeginUpdate and EndUpdate (nested pairs
  // count), so that a whole folder's items appear at once.
  void BeginUpdate();
  void EndUpdate();

  void Clear();
  // Adds an item with the caption and icon 0 at the end.
  void Add(const std::string& caption);
  int Count() const;
  std::string Caption(int index) const;
  int IconOf(int index) const;

  // Whether the list's owner is still putting in the items of what it
  // shows (a folder read on a worker, filled a slice at a time); the list
  // is complete when false. Set by the owner.
  void SetFilling(bool filling) { filling_ = filling; }
  bool Filling() const { return filling_; }

  std::vector<int> SelectedIndexes() const;
  void SetSelected(int index, bool selected);

  // An in-place edit confirmed by the user: the item's index, its caption
  // before the edit and the typed text. Afterwards the item shows the typed
  // text whatever the handler did. A cancelled edit runs nothing.
  std::function<void(int index, const std::string& old_caption, const std::string& new_text)>
      OnEdited;
  std::function<void()> OnDblClick;
  // Right click or the menu key: open the list's menu at this screen point.
  std::function<void(POINT screen)> OnContextMenu;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnNotify(NMHDR* header, LRESULT* result) override;

 private:
  void EndLabelEdit(int index, const std::string& text);

  HIMAGELIST images_ = nullptr;
  int updates_ = 0;
  bool filling_ = false;
};

}  // namespace tarvolin::ui
