#include "app/help_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_title.h"

namespace tarvolin {
namespace {

// Splits at CR; a text without any LF is required too.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Every key the program takes is listed, with what it does (Del takes the
// rows out of the list; the files stay).
TEST(HelpTextsTest, ShortcutTextIsTheTwentyFourLinesJoinedByCarriageReturns) {
  // Line number and text, as the help screen lists them; lines not given
  // here are empty.
  const std::vector<std::pair<int, std::string>> table = {
      {1, "F1 - Display this help screen"},
      {3, "F3 - Open playlist"},
      {4, "F5 - Copy file(s) to specified directory"},
      {5, "F6 - Rename current file"},
      {6, "F8 - Delete selected file(s) directly from disk"},
      {7, "F9 - Switch to Options page"},
      {9, "Ins - Add file(s) to WinAmp playlist"},
      {10, "Shift-Ins - Get WinAmp playlist"},
      {11, "Del - Remove selected rows from list"},
      {13, "Ctrl-Ins - Enqueue current list to WinAmp"},
      {14, "Ctrl-Del - Clear list"},
      {16, "Ctrl-U - Update list"},
      {17, "Ctrl-F - Find text in list"},
      {19, "Ctrl-E - Make Excel Table"},
      {20, "Ctrl-T - Make ASCII Table"},
      {21, "Ctrl-M - Make M3U playlist"},
      {22, "Ctrl-H - Make HTML playlist"},
      {24, "F10 - Quit program"},
  };
  std::vector<std::string> lines(24);
  for (const auto& [number, text] : table) lines[number - 1] = text;
  std::string expected;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) expected += '\x0D';
    expected += lines[i];
  }

  const std::string actual = ShortcutText();
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(actual.find('\n'), std::string::npos);
  EXPECT_NE(actual.back(), '\r');  // no line break after the last line
  EXPECT_EQ(Lines(actual).size(), 24u);
}

TEST(HelpTextsTest, AboutTextNamesTheProgramInCrSeparatedLines) {
  const std::string about = AboutText();
  EXPECT_EQ(about.find('\n'), std::string::npos);
  const std::vector<std::string> lines = Lines(about);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], AppTitle);
  EXPECT_NE(about.find("Tarvolin developers"), std::string::npos);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 45u) << line;  // fits the label
}

TEST(HelpTextsTest, Captions) {
  EXPECT_STREQ(HelpScreenCaption, "Help screen");
  EXPECT_STREQ(AboutPageCaption, "   About Tarvolin   ");
  EXPECT_STREQ(ShortcutsPageCaption, " Keyboard shortcuts ");
}

TEST(HelpTextsTest, CenteredLabelLeftTruncatesBothHalves) {
  struct Case {
    int panel_width, label_width, left;
  };
  const Case cases[] = {
      {300, 200, 60},   // 150 - 100 + 10
      {301, 200, 60},   // 150 - 100 + 10
      {300, 201, 60},   // 150 - 100 + 10
      {301, 201, 60},   // both odd: 150 - 100 + 10, not 160.5 - 100.5
      {299, 199, 60},   // 149 - 99 + 10
      {365, 246, 69},   // 182 - 123 + 10
      {100, 250, -65},  // a label wider than its panel: 50 - 125 + 10
      {0, 0, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CenteredLabelLeft(c.panel_width, c.label_width), c.left)
        << c.panel_width << " " << c.label_width;
}

// The maker's lines tell the user where to read more: the guide that comes
// with the program's sources.
TEST(HelpTextsTest, AboutTextSaysWhereTheGuideIs) {
  const std::vector<std::string> lines = Lines(AboutText());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "Made by the Tarvolin developers");
  EXPECT_EQ(lines[4], "User guide: README.md in the source tree");
}

}  // namespace
}  // namespace tarvolin
