/*
 * Computes positions and sizes from the input alone, keeping no state. Later results build on
 * earlier ones, so the order of assignments matters. Nothing is clamped: a small window can give
 * negative values.
 */
#include "app/main_layout.h"

namespace tarvolin {

MainLayout ComputeMainLayout(const MainLayoutInput& in) {
  MainLayout out{};
  out.progress_width = in.client_width - in.progress_left;
  out.grid_height = in.client_height - in.now_playing_panel_top - in.now_playing_panel_height -
                    in.status_height + 3;
  out.grid_width = in.outer_width - 5;
  // Column 1 takes what the other three columns leave of the grid's width.
  out.filename_column_width =
      out.grid_width - in.column_widths[0] - in.column_widths[2] - in.column_widths[3] - 10;
  out.status_top = in.client_height - in.status_height;
  out.quit_left = in.client_width - in.quit_width - 2;

  // The browser page's two halves.
  const int w = in.page_width;
  // A width of 601 gives list_left 300, list_width 292 and tree_width 296.
  out.list_left = w / 2;
  out.list_width = w / 2 - 8;
  out.tree_width = out.list_left - 4;
  out.files_panel_left = out.list_left;
  out.files_panel_width = out.list_width;
  out.open_playlist_left = out.files_panel_width - in.open_playlist_width - 2;
  out.add_selected_left = (out.files_panel_width - in.add_selected_width) / 2;
  out.directory_panel_width = out.files_panel_left - 2;
  out.add_directory_left = out.directory_panel_width - in.add_directory_width - 2;
  out.edit_width = w - in.path_box_left - 8;

  // With quit_left 551 and width 25 the lefts run from 376 to 526, the last button ending at 551.
  for (int i = 0; i < 7; ++i)
    out.player_lefts[i] = out.quit_left - (7 - i) * in.player_button_width;
  return out;
}

}  // namespace tarvolin
