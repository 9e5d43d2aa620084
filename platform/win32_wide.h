// The program's text (UTF-8) and the UTF-16 of Windows' wide functions: the
// window layer and the Win32 bindings convert here, at their one boundary,
// so that a name or tag in any script reaches the system whole on every
// Windows, whatever its ANSI code page.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace tarvolin {

inline std::wstring ToWide(std::string_view text) {
  std::wstring wide;
  if (IsAscii(text)) {
    wide.assign(text.begin(), text.end());
    return wide;
  }
  const std::u16string units = Utf8ToUtf16(text);
  wide.assign(units.begin(), units.end());
  return wide;
}

inline std::string FromWide(std::wstring_view text) {
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.data()), text.size());
  return Utf16ToUtf8(units);
}

// A NUL-terminated wide text, or nullptr for none.
inline std::string FromWide(const wchar_t* text) {
  return text ? FromWide(std::wstring_view(text)) : std::string();
}

}  // namespace tarvolin
