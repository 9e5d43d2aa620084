// The texts of the help screen and the placing of its shortcut label.
#pragma once

#include <string>

namespace tarvolin {

inline constexpr char HelpScreenCaption[] = "Help screen";
inline constexpr char AboutPageCaption[] = "   About Tarvolin   ";
inline constexpr char ShortcutsPageCaption[] = " Keyboard shortcuts ";

// The list of keyboard shortcuts, lines separated by CR (13) alone.
std::string ShortcutText();
// The About text: name and version, what the program is, who makes it;
// lines separated by CR (13) alone.
std::string AboutText();

// The left of a label centred in its panel: half the panel's width minus
// half the label's, plus 10; halves truncated.
int CenteredLabelLeft(int panel_width, int label_width);

}  // namespace tarvolin
