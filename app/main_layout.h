// Where the main window's controls go when its size changes (FormResize).
// Plain arithmetic over the sizes involved, so that the rules are tested
// apart from the window.
#pragma once

#include <array>

namespace tarvolin {

struct MainLayoutInput {
  int client_width = 0, client_height = 0;  // the main window's client area
  int outer_width = 0;                      // the main window's outer width
  int progress_left = 216;                  // ProgressBar1
  int panel9_top = 249, panel9_height = 23;
  int status_height = 19;
  int quit_width = 57;
  int page_width = 0;  // W: the client width of PageControl1
  int edit11_left = 0;
  int open_playlist_width = 90, add_selected_width = 106, add_directory_width = 110;
  int player_button_width = 25;        // SpeedButton18
  std::array<int, 4> column_widths{};  // the track list's columns 0 to 3
};

struct MainLayout {
  int progress_width;
  int grid_height, grid_width;
  int filename_column_width;
  int status_top;
  int quit_left;
  int list_left, list_width;  // ListView1
  int tree_width;             // ShellTreeView1
  int panel7_left, panel7_width;
  int open_playlist_left, add_selected_left;  // within Panel7
  int panel8_width;
  int add_directory_left;  // within Panel8
  int edit_width;          // Edit11 and Edit25
  // SpeedButton23, 18, 19, 20, 21, 22, 24: side by side, ending at "Quit".
  std::array<int, 7> player_lefts;
};

MainLayout ComputeMainLayout(const MainLayoutInput& in);

}  // namespace tarvolin
