// Text widths in the grid's font, "Tahoma" 8 points (height -11), measured
// with GDI. The track list's FitColumn uses it in the program.
#pragma once

#include <string>

namespace tarvolin {

// The width of the program's text, measured by its characters.
int MeasureGridText(const std::string& text);

}  // namespace tarvolin
