// A grid over a GridModel: a virtual report-style list view whose header is
// the model's row 0 and whose items are its rows 1 to RowCount - 1, drawn
// from the model on demand, so a repaint costs the same at ten rows and at a
// hundred thousand.
//
// Model and control are kept in step both ways: every change of the model
// (told through GridView) is shown before the control next answers or
// paints, and every change the user makes (header drags and, with
// model_selection, clicks, keys and scrolling) is written back into the
// model.
#pragma once

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/grid_model.h"
#include "platform/ui/window.h"

namespace tarvolin::ui {

class VirtualGrid : public Window, private GridView {
 public:
  // The model must outlive the grid; the grid attaches to it when it is
  // created and detaches when it goes.
  VirtualGrid(GridModel& model, GridOptions options);
  ~VirtualGrid() override;

  void Create(const ControlArgs& args);
  GridModel& Model() { return model_; }

  // Heights in pixels of a row and of the header row.
  int RowHeight() const;
  int HeaderHeight() const;
  // The hint for the last pointer position, as the tooltip shows it.
  const std::string& Hint() const { return hint_; }
  HWND Tooltip() const { return tooltip_; }

  // With edit_in_place: opens the in-place editor on a row, as F2, a double
  // click or a click on the current row does; its edit box, or nullptr for a
  // row that cannot be edited (the header, or outside the grid).
  HWND EditCell(int row);
  // Whether a row is being edited in place.
  bool Editing() const;

  // The click reaction, with model_selection. Runs once for every mouse
  // click on a row, whether or not it moves the current row, once for every
  // move of the current row by the keyboard, and whenever the model makes
  // another row current.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  // With model_selection, a right click or the menu key: open a menu at
  // this screen point.
  std::function<void(POINT screen)> OnContextMenu;
  // A row's text changed by the user's edit in place, after it is written
  // back into the model.
  std::function<void(int row)> OnEdited;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnNotify(NMHDR* header, LRESULT* result) override;

 private:
  // The model as last shown by the control (or read from it).
  struct Shown {
    int count = -1;
    int row = -1;
    GridRange selection{-1, -1};
    int top = -1;
    std::vector<int> widths;
    std::vector<std::string> header;
  };

  // GridView.
  void ModelChanged() override;
  void RowsReplaced() override;
  void ScrollIntoView(int row) override;
  void CurrentRowMoved() override;
  int MeasureText(const std::string& text) const override;

  void RunClick();
  // Model to control: writes what differs from what is shown.
  void ShowModel();
  void ShowSelection();
  void ScrollToTopRow(int row);
  // Control to model.
  void TakeControlState();
  // End, with Ctrl or not: the model's LastKeyRow current, the range
  // stretched to it from its far end with Shift.
  void GoToLastKeyRow(bool extend);
  void TakeTopRow();
  void ReadTopRow();
  void TakeColumnWidths();
  void UpdateHint(int y);
  bool FillCell(NMHDR* header);
  void EndEdit(NMHDR* header);
  void DrawRow(NMLVCUSTOMDRAW* draw, LRESULT* result);
  LRESULT DrawHeaderCell(NMCUSTOMDRAW* draw);
  LRESULT InputMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HeaderNotify(UINT message, WPARAM wparam, LPARAM lparam);

  GridModel& model_;
  const GridOptions options_;
  HWND header_ = nullptr;  // the list view's header
  HWND tooltip_ = nullptr;
  std::string hint_;
  Shown shown_;
  int clicks_ = 0;
  int clicks_at_press_ = 0;
  bool click_armed_ = false;
  bool pushing_ = false;     // ShowModel is writing into the control
  bool taking_ = false;      // TakeControlState is writing into the model
  bool cancelling_ = false;  // an edit in place is being dropped
  int in_input_ = 0;         // inside the control's handling of a key or button
  bool pending_ = false;     // the control changed during that handling
  bool dirty_ = false;       // the model changed since it was last shown
  bool flush_posted_ = false;
};

}  // namespace tarvolin::ui
