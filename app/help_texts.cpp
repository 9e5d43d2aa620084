/*
 * Builds the two multi-line texts of the help screen from literal lines and computes where a label
 * goes in its panel. Both texts pass through JoinLines, which alone decides the line separator.
 * The shortcut list is written out by hand, so a changed key has to be changed here too.
 */
#include "app/help_texts.h"

#include <initializer_list>

#include "platform/app_title.h"

namespace tarvolin {

namespace {

// Puts a CR between lines and none after the last: "a", "", "b" gives "a\r\rb", so an empty string
// makes a blank line.
std::string JoinLines(std::initializer_list<const char*> lines) {
  std::string text;
  // A flag, not a test for empty text, so that an empty first line still gets its separator.
  bool first = true;
  for (const char* line : lines) {
    if (!first) text += '\r';
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

std::string ShortcutText() {
  return JoinLines({
      "F1 - Display this help screen",
      "",
      "F3 - Open playlist",
      "F5 - Copy file(s) to specified directory",
      "F6 - Rename current file",
      "F8 - Delete selected file(s) directly from disk",
      "F9 - Switch to Options page",
      "",
      "Ins - Add file(s) to WinAmp playlist",
      "Shift-Ins - Get WinAmp playlist",
      "Del - Remove selected rows from list",
      "",
      "Ctrl-Ins - Enqueue current list to WinAmp",
      "Ctrl-Del - Clear list",
      "",
      "Ctrl-U - Update list",
      "Ctrl-F - Find text in list",
      "",
      "Ctrl-E - Make Excel Table",
      "Ctrl-T - Make ASCII Table",
      "Ctrl-M - Make M3U playlist",
      "Ctrl-H - Make HTML playlist",
      "",
      "F10 - Quit program",
  });
}

std::string AboutText() {
  return JoinLines({
      AppTitle,
      "MP3 catalogue and ID3 tag editor",
      "",
      "Made by the Tarvolin developers",
      "User guide: README.md in the source tree",
  });
}

// Each half is truncated before subtracting: 300 and 101 give 150 - 50 + 10 = 110. A label much
// wider than the panel gives a negative left.
int CenteredLabelLeft(int panel_width, int label_width) {
  return panel_width / 2 - label_width / 2 + 10;
}

}  // namespace tarvolin
