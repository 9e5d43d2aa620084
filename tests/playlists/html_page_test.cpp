/*
 * Checks the text building blocks of the HTML playlist page as plain string functions: escaping,
 * the date text, the head lines and the line for a track. The tests need no files, dialogs or
 * clock, because time, address and track data are passed in as arguments. Expected strings are
 * compared whole, so a changed blank or attribute shows up as a failure.
 */
#include "playlists/html_page.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvolin {
namespace {

TEST(HtmlEscape, MarkupCharactersBecomeEntitiesAndTheRestStays) {
  // The ampersand that starts an entity must not be escaped a second time within one call: "<"
  // gives "&lt;", while the input "&amp;" gives "&amp;amp;".
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"", ""},
      {"Plain text", "Plain text"},
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"&amp;", "&amp;amp;"},  // an entity already there is text too
      {"Caf\xE9 'single' \x81\x40", "Caf\xE9 'single' \x81\x40"},  // ANSI bytes untouched
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
}

TEST(HtmlPageDate, HourWithoutLeadingZeroMinutesWithOne) {
  // Two blanks part the date from the time; 9 and 5 give "9:05", and midnight is "0:00".
  struct Case {
    int hour, minute;
    const char* text;
  } cases[] = {
      {9, 5, "Tuesday, 5 March 2024  9:05"},
      {0, 0, "Tuesday, 5 March 2024  0:00"},
      {23, 59, "Tuesday, 5 March 2024  23:59"},
      {12, 30, "Tuesday, 5 March 2024  12:30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HtmlPageDate("Tuesday, 5 March 2024", c.hour, c.minute), c.text);
}

TEST(HtmlPageHead, SevenLinesWithAddressAndDate) {
  auto head = HtmlPageHead("http://www.example.org/?a=1&b=<2>", "D  9:05");
  EXPECT_EQ(head[0], "<HTML><HEAD><TITLE> Tarvolin v.2.0 FrEd generated PlayList</TITLE>");
  EXPECT_EQ(head[1],
            "<BODY text=#ffffff bgColor=#000080 link=#ffbf00 vlink=#ffbf00 alink=\"blue\" "
            "leftMargin=0 topMargin=0>");
  EXPECT_EQ(head[2],
            "<P><FONT face=Tahoma color=#ffbf00><BIG> <a href=http://www.example.org/"
            "?a=1&amp;b=&lt;2&gt;> Tarvolin v2.0</a> FrEd generated playlist</BIG></FONT>");
  EXPECT_EQ(head[3], "  <BR><FONT face=Tahoma color=#ffbf00><SMALL> Date: D  9:05</SMALL></FONT>");
  EXPECT_EQ(head[4], "  <P><FONT face=Tahoma color=#ffbf00><BIG>Playlist files:</BIG></FONT>");
  EXPECT_EQ(head[5], "  <UL><FONT face=Tahoma color=#ffffff>");
  EXPECT_EQ(head[6], "  <SMALL>");
}

TEST(HtmlTrackLine, SevenBlanksNumberArtistTitleEscaped) {
  struct Case {
    const char* number;
    const char* artist;
    const char* title;
    const char* line;
  } cases[] = {
      {"1", "Artist", "Title", "       1. Artist - Title<BR>"},
      {"2", "", "Only Title", "       2.  - Only Title<BR>"},
      {"3", " ", "", "       3.   - <BR>"},
      {"12", "Simon & <Garf>", "\"Hi\"",
       "       12. Simon &amp; &lt;Garf&gt; - &quot;Hi&quot;<BR>"},
  };
  // Starts with old text and is reused for each case, so the test fails if HtmlTrackLine appends
  // to the string instead of replacing it.
  std::string line = "left over from before";
  for (const Case& c : cases) {
    HtmlTrackLine(c.number, c.artist, c.title, line);
    EXPECT_EQ(line, c.line) << c.number;
  }
}

}  // namespace
}  // namespace tarvolin
