// Texts from the program into a control's own buffer: a character of the
// program's text may take two UTF-16 units, so a buffer is never filled by
// cutting units.
#pragma once

#include <cstddef>
#include <string>

namespace tarvolin::ui {

// Copies text into a buffer of capacity UTF-16 units (capacity > 0),
// NUL-terminated, never cut between the two units of a character beyond
// U+FFFF.
void CopyToBuffer(const std::string& text, wchar_t* buffer, size_t capacity);

}  // namespace tarvolin::ui
