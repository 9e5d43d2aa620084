/*
 * Pins down how playlist text becomes HTML that is plain ASCII whatever the program's code page
 * is. Visible text has its markup characters written as entities and its characters beyond ASCII
 * as decimal references; the track line and the page's date follow the same rule. The link address
 * in the head follows a different one, since it stands unquoted in a tag: percent-encoding for
 * some characters, references for others. Inputs beyond ASCII are written as UTF-16 literals and
 * turned into the program's text by TextFromUtf16, so the tests don't depend on how the source
 * file is encoded.
 */
#include "playlists/html_playlist.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

TEST(HtmlEscape, MarkupCharactersBecomeEntitiesAndTheRestStays) {
  struct Case {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"Plain text", "Plain text"},
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"&amp;", "&amp;amp;"},  // an entity already there is text too
      // Beyond ASCII: the code point in decimal, whatever byte the program's
      // code page gives the character (U+20AC is 0x80 in Windows-1252).
      {TextFromUtf16(u"Caf\u00E9 'single'"), "Caf&#233; 'single'"},
      {TextFromUtf16(u"\u20AC5 & \u00FF"), "&#8364;5 &amp; &#255;"},
      {TextFromUtf16(u"\u00C4<\u00D6>\"\u00DC\""), "&#196;&lt;&#214;&gt;&quot;&#220;&quot;"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
}

TEST(HtmlEscape, EveryScriptBecomesReferencesOfItsCodePoints) {
  // A single-byte code page can't hold Cyrillic, Japanese and emoji texts together, so
  // TextFromUtf16 could lose characters before HtmlEscape sees them; the test then skips instead
  // of failing.
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const struct {
    std::u16string text;
    std::string escaped;
  } cases[] = {
      {u"\u041A\u0438\u043D\u043E", "&#1050;&#1080;&#1085;&#1086;"},
      {u"\u65E5\u672C\u8A9E.mp3", "&#26085;&#26412;&#35486;.mp3"},
      // A surrogate pair is one character: one reference.
      {u"\U0001F3B5 & \U00010348", "&#127925; &amp; &#66376;"},
      {u"<\u0413\u0440\u0443\u043F\u043F\u0430>",
       "&lt;&#1043;&#1088;&#1091;&#1087;&#1087;&#1072;&gt;"},
  };
  for (const auto& c : cases) {
    // The number is the code point, not a UTF-16 unit: U+1F3B5 is the pair D83C DFB5, and 0x10000
    // + 0x3C * 0x400 + 0x3B5 = 127925, hence one "&#127925;".
    const std::string escaped = HtmlEscape(TextFromUtf16(c.text));
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_TRUE(IsAscii(escaped));
  }
  std::string line;
  HtmlTrackLine("7", TextFromUtf16(u"\u041A\u0438\u043D\u043E"), TextFromUtf16(u"\u65E5 & \u00E9"),
                line);
  // Artist and title are escaped, the separator between them stays as it is: U+65E5 is 26085 and
  // U+00E9 is 233.
  EXPECT_EQ(line, "       7. &#1050;&#1080;&#1085;&#1086; - &#26085; &amp; &#233;<BR>");
}

TEST(HtmlPageDate, HourWithoutLeadingZeroMinutesWithOne) {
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
  // Inside the address "=" becomes "&#61;" and the angle brackets become %3C and %3E, unlike in
  // visible text, where the brackets would be entities.
  EXPECT_EQ(head[2],
            "<P><FONT face=Tahoma color=#ffbf00><BIG> <a href=http://www.example.org/"
            "?a&#61;1&amp;b&#61;%3C2%3E> Tarvolin v2.0</a> FrEd generated playlist</BIG></FONT>");
  EXPECT_EQ(head[3], "  <BR><FONT face=Tahoma color=#ffbf00><SMALL> Date: D  9:05</SMALL></FONT>");
  EXPECT_EQ(head[4], "  <P><FONT face=Tahoma color=#ffbf00><BIG>Playlist files:</BIG></FONT>");
  EXPECT_EQ(head[5], "  <UL><FONT face=Tahoma color=#ffffff>");
  EXPECT_EQ(head[6], "  <SMALL>");

  // A month's name beyond ASCII is written as references too.
  head = HtmlPageHead("x", TextFromUtf16(u"5 f\u00E9vrier 2024  9:05"));
  EXPECT_EQ(head[3],
            "  <BR><FONT face=Tahoma color=#ffbf00><SMALL> Date: 5 f&#233;vrier 2024  9:05</SMALL>"
            "</FONT>");
}

// The address stands unquoted after "href=": nothing in it may end the value
// or open another attribute. Blanks, quotes, backquotes and angle brackets
// are percent-encoded (the link a browser follows is the same); "=" and "&"
// are character references, which keep a query's meaning.
TEST(HtmlPageHead, TheAddressCannotEndTheUnquotedValue) {
  // An address with a blank shows the point: " onmouseover=alert(1)" would start a new attribute,
  // but as "%20onmouseover&#61;alert(1)" it stays part of the link. An existing "%41" is kept,
  // because encoding its percent sign would change the target.
  const struct {
    std::string address;
    const char* value;
  } cases[] = {
      {"http://www.example.org/", "http://www.example.org/"},
      {"http://x.org/a b", "http://x.org/a%20b"},
      {"http://x.org/ onmouseover=alert(1)", "http://x.org/%20onmouseover&#61;alert(1)"},
      {"a\tb\rc\nd\fe", "a%09b%0Dc%0Ad%0Ce"},
      {"\"q\" 'q' `q`", "%22q%22%20%27q%27%20%60q%60"},
      {"<b>", "%3Cb%3E"},
      {"http://x.org/?p=1&q=2", "http://x.org/?p&#61;1&amp;q&#61;2"},
      {"http://x.org/%41#top", "http://x.org/%41#top"},  // the rest stays
      // Beyond ASCII: the UTF-8 bytes, percent-encoded.
      {TextFromUtf16(u"http://x.org/caf\u00E9 \u20AC"), "http://x.org/caf%C3%A9%20%E2%82%AC"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto head = HtmlPageHead(c.address, "D");
    EXPECT_EQ(head[2], std::string("<P><FONT face=Tahoma color=#ffbf00><BIG> <a href=") + c.value +
                           "> Tarvolin v2.0</a> FrEd generated playlist</BIG></FONT>")
        << c.address;
  }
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
  // The first call must replace this text, and later calls the line of the case before.
  std::string line = "left over from before";
  for (const Case& c : cases) {
    HtmlTrackLine(c.number, c.artist, c.title, line);
    EXPECT_EQ(line, c.line) << c.number;
  }
}

}  // namespace
}  // namespace tarvolin
