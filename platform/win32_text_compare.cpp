#include <windows.h>

#include "platform/text_compare.h"

namespace tarvolin {

int CompareTextIgnoreCase(const std::string& a, const std::string& b) {
  int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                              static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
  return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
}

std::string SortKeyIgnoreCase(const std::string& text) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(text.size());
  int needed = LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, nullptr, 0);
  if (needed <= 0) return text;
  std::string key(static_cast<size_t>(needed), '\0');
  needed = LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, key.data(), needed);
  key.resize(needed > 0 ? static_cast<size_t>(needed) : 0);
  return key;
}

void UpperCaseInto(const std::string& text, std::string& out) {
  out.resize(text.size());
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  int written =
      LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, text.data(), length, out.data(), length);
  if (written <= 0) {
    // A code page whose upper case takes more bytes: ask how many.
    const int needed =
        LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, text.data(), length, nullptr, 0);
    if (needed > 0) {
      out.resize(static_cast<size_t>(needed));
      written = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, text.data(), length, out.data(),
                             needed);
    }
  }
  if (written > 0)
    out.resize(static_cast<size_t>(written));
  else
    out = text;  // nothing to map with: compare the text as it is
}

std::string UpperCase(const std::string& text) {
  std::string out;
  UpperCaseInto(text, out);
  return out;
}

}  // namespace tarvolin
