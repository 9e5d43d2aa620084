// The grid StringGrid1: a virtual report-style list view over the cells of a
// TrackList. The header row is the list view's header; the file rows and the
// spare row are its items, drawn from the model on demand, so a repaint costs
// the same at ten rows and at a hundred thousand.
//
// Model and control are kept in step both ways: every change of the model
// (through its hooks) is shown before the control next answers or paints,
// and every change the user makes
// (clicks, keys, header drags, scrolling) is written back into the model.
// Selection is one range of whole rows, as the model knows it.
#pragma once

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <array>
#include <functional>
#include <string>

#include "platform/ui/window.h"
#include "tracklist/track_list.h"

namespace tarvolin::ui {

class StringGrid : public Window {
 public:
  // The grid sets the model's hooks scroll_into_view, repaint, measure_text
  // and click (which runs OnClick); click and the others are cleared again
  // when the grid goes.
  explicit StringGrid(TrackList& tracks);
  ~StringGrid() override;

  void Create(HWND parent, int left, int top, int width, int height);
  TrackList& Tracks() { return tracks_; }

  // Heights in pixels of a file row and of the header row.
  int RowHeight() const;
  int HeaderHeight() const;
  // The hint for the last pointer position, as the tooltip shows it.
  const std::string& Hint() const { return hint_; }
  HWND Tooltip() const { return tooltip_; }

  // The click reaction (StringGrid1Click). Runs once for every mouse click on
  // a row, whether or not it moves the current row, once for every move of
  // the current row by the keyboard, and whenever the model's SetCurrentRow
  // makes another row current.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  // Right click or the menu key: open the track list's menu at this screen
  // point. A right click leaves the selection as it is.
  std::function<void(POINT screen)> OnContextMenu;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnNotify(NMHDR* header, LRESULT* result) override;

 private:
  // The model as last shown by the control (or read from it).
  struct Shown {
    int count = -1;
    int row = -1;
    TrackSelection selection{-1, -1};
    int top = -1;
    std::array<int, kTrackListColumns> widths{-1, -1, -1, -1};
    std::array<std::string, kTrackListColumns> header;
  };

  void RunClick();
  void ModelChanged();
  // Model to control: writes what differs from what is shown.
  void ShowModel();
  void ShowSelection();
  void ScrollToTopRow(int row);
  // Control to model.
  void TakeControlState();
  void TakeTopRow();
  void ReadTopRow();
  void TakeColumnWidths();
  void UpdateHint(int y);
  bool FillCell(NMHDR* header);
  void DrawRow(NMLVCUSTOMDRAW* draw, LRESULT* result);
  LRESULT DrawHeaderCell(NMCUSTOMDRAW* draw);
  LRESULT InputMessage(UINT message, WPARAM wparam, LPARAM lparam);

  TrackList& tracks_;
  HWND tooltip_ = nullptr;
  std::string hint_;
  Shown shown_;
  int clicks_ = 0;
  int clicks_at_press_ = 0;
  bool click_armed_ = false;
  bool pushing_ = false;  // ShowModel is writing into the control
  bool taking_ = false;   // TakeControlState is writing into the model
  int in_input_ = 0;      // inside the control's handling of a key or button
  bool pending_ = false;  // the control changed during that handling
  bool dirty_ = false;    // the model changed since it was last shown
  bool flush_posted_ = false;
};

}  // namespace tarvolin::ui
