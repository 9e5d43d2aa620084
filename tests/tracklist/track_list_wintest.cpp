// The track list's column fitting with the grid's real font.
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "platform/win32_text_measure.h"
#include "tracklist/track_list.h"

namespace tarvolin {
namespace {

TEST(TrackListFont, FitColumnMeasuresWithTahoma) {
  const int artist = MeasureGridText("Artist");
  ASSERT_GT(artist, 10);
  EXPECT_GT(MeasureGridText("WWWW"), MeasureGridText("iiii"));  // a proportional font
  EXPECT_EQ(MeasureGridText(""), 0);
  // Letters beyond ASCII by their characters: an "\u00E9" is about as wide as
  // an "e", where its two bytes in UTF-8 read in the font's code page would
  // be two letters.
  const std::string e_acute = TextFromUtf16(u"\u00E9");
  EXPECT_LT(MeasureGridText(e_acute), MeasureGridText("ee"));
  EXPECT_EQ(MeasureGridText(e_acute + e_acute + e_acute), 3 * MeasureGridText(e_acute));

  TrackList list;
  list.Hooks().measure_text = MeasureGridText;
  list.AppendTrack("C:\\a.mp3", "Ab", "T");
  list.FitColumn(2);
  EXPECT_EQ(list.ColumnWidth(2), artist + 3);  // short artists: the header decides

  const std::string wide = "A much longer artist name";
  list.AppendTrack("C:\\b.mp3", wide, "T");
  list.FitColumn(2);
  EXPECT_EQ(list.ColumnWidth(2), MeasureGridText(wide) + 3);
}

}  // namespace
}  // namespace tarvolin
