// Text conversion into the ANSI code page, the program's one text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvolin {

// UTF-16 code units to bytes of the system's ANSI code page. A character the
// code page lacks becomes the system's default character "?". Windows asks
// the system (best-fit mapping included); the native build uses Windows-1252
// by table.
std::string WideToAnsi(std::u16string_view text);

// Bytes of the system's ANSI code page to UTF-16. Windows asks the system
// (bytes it cannot read are taken one for one); the native build reads
// Windows-1252 by table.
std::u16string AnsiToUtf16(std::string_view text);

// UTF-8 to UTF-16. Never fails: each byte that does not belong to a
// well-formed sequence (stray continuation bytes, cut or overlong sequences,
// encoded surrogates, values beyond U+10FFFF) becomes U+FFFD on its own.
inline std::u16string Utf8ToUtf16(std::string_view bytes) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    uint8_t lead = at(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    bool good = length != 0 && i + length <= bytes.size();
    for (size_t k = 1; good && k < length; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) good = false;
      code = (code << 6) | (at(i + k) & 0x3F);
    }
    good = good && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!good) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return out;
}

}  // namespace tarvolin
