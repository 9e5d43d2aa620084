// Texts between the program and the controls: a wide text a control hands
// over, and a text cut to fit a control's buffer of bytes. A character of
// the program's text may take several bytes (UTF-8, or a legacy double-byte
// code page), so a buffer is never filled by cutting bytes.
#pragma once

#include <cstddef>
#include <string>

namespace tarvolin::ui {

// A control's UTF-16 text (NUL-terminated, or nullptr for none) as the
// program's text.
std::string TextFromWide(const wchar_t* text);

// How many bytes of text fill a buffer of capacity bytes with its NUL: all
// of them when they fit, else as many as make whole characters.
size_t BytesThatFit(const std::string& text, size_t capacity);

// Copies text into a buffer of capacity bytes (capacity > 0), NUL-terminated
// and cut before the first character that does not fit whole.
void CopyToBuffer(const std::string& text, char* buffer, size_t capacity);
// The same into a buffer of capacity UTF-16 units, never between the two
// units of a character beyond U+FFFF.
void CopyToBuffer(const std::string& text, wchar_t* buffer, size_t capacity);

}  // namespace tarvolin::ui
