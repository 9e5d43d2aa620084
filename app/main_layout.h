// Where the main window's controls go when its size changes (OnFormResize).
// Plain arithmetic over the sizes involved, so that the rules are tested
// apart from the window.
#pragma once

#include <array>

namespace tarvolin {

struct MainLayoutInput {
  int client_width = 0, client_height = 0;  // the main window's client area
  int outer_width = 0;                      // the main window's outer width
  int progress_left = 216;                  // the progress bar
  int now_playing_panel_top = 249, now_playing_panel_height = 23;
  int status_height = 19;
  int quit_width = 57;
  int page_width = 0;  // W: the client width of the page control
  int path_box_left = 0;
  int open_playlist_width = 90, add_selected_width = 106, add_directory_width = 110;
  int player_button_width = 25;        // one player button
  std::array<int, 4> column_widths{};  // the track list's columns 0 to 3
};

struct MainLayout {
  int progress_width;
  int grid_height, grid_width;
  int filename_column_width;
  int status_top;
  int quit_left;
  int list_left, list_width;  // the file list
  int tree_width;             // the folder tree
  int files_panel_left, files_panel_width;
  int open_playlist_left, add_selected_left;  // within the files panel
  int directory_panel_width;
  int add_directory_left;  // within the directory panel
  int edit_width;          // the path boxes of "File Info" and "Tag writer"
  // The seven player buttons, first to last: side by side, ending at "Quit".
  std::array<int, 7> player_lefts;
};

MainLayout ComputeMainLayout(const MainLayoutInput& in);

}  // namespace tarvolin
