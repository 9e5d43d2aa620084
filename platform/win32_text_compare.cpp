// Comparison, sort keys and upper case by the user's locale, on the texts'
// characters: through UTF-16 and the wide functions, which never cut a
// character whatever the active code page.
#include <windows.h>

#include "platform/text_codec.h"
#include "platform/text_compare.h"

namespace tarvolin {
namespace {

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

int Length(const std::u16string& text) { return static_cast<int>(text.size()); }

}  // namespace

int CompareTextIgnoreCase(const std::string& a, const std::string& b) {
  const std::u16string wa = TextToUtf16(a), wb = TextToUtf16(b);
  const int result = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, Wide(wa),
                                     Length(wa), Wide(wb), Length(wb), nullptr, nullptr, 0);
  return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
}

std::string SortKeyIgnoreCase(const std::string& text) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const std::u16string wide = TextToUtf16(text);
  int needed = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, Wide(wide), Length(wide), nullptr, 0,
                             nullptr, nullptr, 0);
  if (needed <= 0) return text;
  // A sort key is bytes, whatever the function's wide signature says.
  std::string key(static_cast<size_t>(needed), '\0');
  needed = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, Wide(wide), Length(wide),
                         reinterpret_cast<LPWSTR>(key.data()), needed, nullptr, nullptr, 0);
  key.resize(needed > 0 ? static_cast<size_t>(needed) : 0);
  return key;
}

void UpperCaseInto(const std::string& text, std::string& out) {
  if (IsAscii(text)) {
    // Below 0x80 the locale's upper case is a to z alone.
    out = text;
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return;
  }
  const std::u16string wide = TextToUtf16(text);
  const int needed = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE, Wide(wide),
                                   Length(wide), nullptr, 0, nullptr, nullptr, 0);
  if (needed <= 0) {
    out = text;  // nothing to map with: compare the text as it is
    return;
  }
  std::u16string upper(static_cast<size_t>(needed), u'\0');
  const int written =
      LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE, Wide(wide), Length(wide),
                    reinterpret_cast<LPWSTR>(upper.data()), needed, nullptr, nullptr, 0);
  if (written <= 0) {
    out = text;
    return;
  }
  upper.resize(static_cast<size_t>(written));
  out = TextFromUtf16(upper);
}

std::string UpperCase(const std::string& text) {
  std::string out;
  UpperCaseInto(text, out);
  return out;
}

}  // namespace tarvolin
