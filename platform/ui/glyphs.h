// Small pictures for buttons: the player's symbols, drawn here, and the
// shell's own icons for a folder and for a file type.
#pragma once

#include <windows.h>

namespace tarvolin::ui {

// The player's buttons, left to right.
enum class Glyph { None, First, Previous, Play, Pause, Stop, Next, Last };

// An 11 x 9 icon of the symbol in black, transparent around it; the caller
// destroys it (DestroyIcon). Null for Glyph::None.
HICON MakeGlyphIcon(Glyph glyph);

// The shell's small icon for a folder, or for a file with the name's
// extension (no file need exist); the caller destroys it. Null when the
// shell has none.
HICON ShellSmallIcon(const char* name, bool folder);

}  // namespace tarvolin::ui
