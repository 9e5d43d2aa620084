/*
 * Checks the main window's layout arithmetic from numbers alone: each test fills a
 * MainLayoutInput, passes it to ComputeMainLayout and compares the result. One pins exact values
 * at a single size, the other checks how the positions relate over several widths.
 */
#include "app/main_layout.h"

#include <gtest/gtest.h>

namespace tarvolin {
namespace {

MainLayoutInput Designed() {
  MainLayoutInput in;
  in.client_width = 610;
  in.client_height = 459;
  in.outer_width = 626;
  in.page_width = 602;
  in.path_box_left = 80;
  in.column_widths = {30, 297, 112, 144};
  return in;
}

TEST(MainLayout, EveryRuleAtTheDesignedSize) {
  MainLayout l = ComputeMainLayout(Designed());
  EXPECT_EQ(l.progress_width, 610 - 216);
  EXPECT_EQ(l.grid_height, 459 - 249 - 23 - 19 + 3);
  EXPECT_EQ(l.grid_width, 621);
  // What the other three columns leave, 325; the filename column's own input width, 297, plays no
  // part.
  EXPECT_EQ(l.filename_column_width, 621 - 30 - 112 - 144 - 10);
  EXPECT_EQ(l.status_top, 440);
  EXPECT_EQ(l.quit_left, 610 - 57 - 2);
  EXPECT_EQ(l.list_left, 301);
  EXPECT_EQ(l.list_width, 293);
  EXPECT_EQ(l.tree_width, 297);
  EXPECT_EQ(l.files_panel_left, 301);
  EXPECT_EQ(l.files_panel_width, 293);
  EXPECT_EQ(l.open_playlist_left, 293 - 90 - 2);
  // Integer division: 187 / 2 gives 93.
  EXPECT_EQ(l.add_selected_left, (293 - 106) / 2);
  EXPECT_EQ(l.directory_panel_width, 299);
  EXPECT_EQ(l.add_directory_left, 299 - 110 - 2);
  EXPECT_EQ(l.edit_width, 602 - 80 - 8);
}

TEST(MainLayout, PlayerButtonsStaySideBySideEndingAtQuit) {
  // 611 makes the page 603 wide, whose half truncates to 301.
  for (int width : {410, 610, 611, 1024, 1600}) {
    MainLayoutInput in = Designed();
    in.client_width = width;
    in.page_width = width - 8;
    MainLayout l = ComputeMainLayout(in);
    for (int i = 0; i + 1 < 7; ++i)
      EXPECT_EQ(l.player_lefts[i] + in.player_button_width, l.player_lefts[i + 1]) << width;
    EXPECT_EQ(l.player_lefts[6] + in.player_button_width, l.quit_left) << width;
    // The browser's halves: each about half the page, odd widths truncated.
    EXPECT_EQ(l.list_left, in.page_width / 2);
    // At the designed size this is exact: 297 + 4 + 293 + 8 = 602.
    EXPECT_LE(l.tree_width + 4 + l.list_width + 8, in.page_width);
  }
}

}  // namespace
}  // namespace tarvolin
