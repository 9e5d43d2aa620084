// The "File Info" page's track box without its window: the digits "Update"
// takes from it, the refusal of a number a trailer cannot hold, and a track
// byte as the box shows it.
#include "tags/file_info_page.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvolin {
namespace {

TEST(ParseTrackNumber, TakesTheDigitsAloneInTheirOrder) {
  struct Case {
    const char* text;
    const char* digits;
    int value;
    bool fits;
  } cases[] = {
      {"12", "12", 12, true},
      {"1a2", "12", 12, true},
      {"0", "0", 0, true},
      {"007", "007", 7, true},
      {"255", "255", 255, true},
      {"256", "256", 256, false},
      {"3x00", "300", 300, false},
      {"", "", 0, true},
      {"x-", "", 0, true},
      {" 4/12", "412", 412, false},  // a "n/total" text keeps both numbers' digits
      // Held at 100000: a long run of digits never overflows.
      {"99999999999999999999", "99999999999999999999", 100000, false},
      // Other digits of Unicode are not digits here: superscript, full-width
      // and Arabic-Indic ones, in UTF-8.
      {"\xC2\xB2\xC2\xB3", "", 0, true},
      {"\xEF\xBC\x91\xEF\xBC\x92", "", 0, true},
      {"\xD9\xA1\xD9\xA2", "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedTrackNumber track = ParseTrackNumber(c.text);
    EXPECT_EQ(track.digits, c.digits);
    EXPECT_EQ(track.value, c.value);
    EXPECT_EQ(track.Given(), !std::string(c.digits).empty());
    EXPECT_EQ(track.Fits(), c.fits);
  }
}

TEST(TrackTooLargeText, ShowsTheNumberWithoutLeadingZeros) {
  EXPECT_EQ(TrackTooLargeText(ParseTrackNumber("3x00")),
            "Track number 300 is too large: at most 255");
  EXPECT_EQ(TrackTooLargeText(ParseTrackNumber("000256")),
            "Track number 256 is too large: at most 255");
}

TEST(TrackText, NothingForZero) {
  EXPECT_EQ(TrackText(0), "");
  EXPECT_EQ(TrackText(1), "1");
  EXPECT_EQ(TrackText(255), "255");
}

}  // namespace
}  // namespace tarvolin
