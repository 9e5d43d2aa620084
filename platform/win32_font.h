// The program's one typeface, "Tahoma" 8 points (height -11): the controls,
// the grid and the grid's text measure all make it here.
#pragma once

#include <windows.h>

namespace tarvolin {

// A new font of that face in the weight (FW_NORMAL, FW_BOLD); the caller
// keeps it.
HFONT MakeTahomaFont(int weight);

}  // namespace tarvolin
