// Code pages through the system: the system locale's ANSI code page,
// MultiByteToWideChar and WideCharToMultiByte. The program's own texts are
// UTF-8 whatever the system's code page: the window layer and the Win32
// bindings hand them to the wide functions.
#include <windows.h>

#include "platform/text_codec.h"

namespace tarvolin {

unsigned ActiveCodePage() { return kUtf8CodePage; }

unsigned LegacyCodePage() {
  static const unsigned legacy = [] {
    const unsigned active = GetACP();
    if (active != kUtf8CodePage) return active;
    // The manifest made the active code page UTF-8: ask the system locale.
    DWORD number = 0;
    const int got =
        GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&number), sizeof(number) / sizeof(WCHAR));
    // A locale without one (Unicode-only locales give 0) reads as western.
    if (got == 0 || number == 0 || number == kUtf8CodePage || !IsValidCodePage(number))
      return kWestern1252CodePage;
    return static_cast<unsigned>(number);
  }();
  return legacy;
}

bool IsKnownCodePage(unsigned code_page) { return IsValidCodePage(code_page) != 0; }

std::u16string CanonicalDecomposition(char16_t c) {
  const wchar_t in[1] = {static_cast<wchar_t>(c)};
  wchar_t out[8];
  const int n = NormalizeString(NormalizationD, in, 1, out, 8);
  if (n <= 0) return std::u16string(1, c);
  return std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<size_t>(n));
}

char16_t CanonicalComposition(char16_t base, char16_t mark) {
  const wchar_t in[2] = {static_cast<wchar_t>(base), static_cast<wchar_t>(mark)};
  wchar_t out[4];
  const int n = NormalizeString(NormalizationC, in, 2, out, 4);
  return n == 1 ? static_cast<char16_t>(out[0]) : 0;
}

std::u16string DecodeText(std::string_view bytes, unsigned code_page) {
  if (code_page == kUtf8CodePage) return Utf8ToUtf16(bytes);
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int needed = MultiByteToWideChar(code_page, 0, bytes.data(), length, nullptr, 0);
  if (needed <= 0) return std::u16string(bytes.size(), u'\xFFFD');
  std::u16string out(static_cast<size_t>(needed), u'\0');
  const int written = MultiByteToWideChar(code_page, 0, bytes.data(), length,
                                          reinterpret_cast<wchar_t*>(out.data()), needed);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

std::string EncodeText(std::u16string_view text, unsigned code_page, bool* lossless) {
  if (code_page == kUtf8CodePage) return Utf16ToUtf8(text, lossless);
  if (lossless) *lossless = true;
  if (text.empty()) return {};
  // No code page but UTF-8 holds a character beyond U+FFFF: each surrogate
  // pair (and each lone surrogate) is one "?", where the system would give
  // two.
  std::u16string marked;
  bool surrogates = false;
  for (const char16_t c : text) surrogates = surrogates || (c >= 0xD800 && c <= 0xDFFF);
  if (surrogates) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] < 0xD800 || text[i] > 0xDFFF) {
        marked.push_back(text[i]);
        continue;
      }
      marked.push_back(u'?');
      if (text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF)
        ++i;
    }
    text = marked;
  }
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  // No best fit: an omega is not an "O".
  const DWORD flags = WC_NO_BEST_FIT_CHARS;
  BOOL used_default = FALSE;
  const int needed =
      WideCharToMultiByte(code_page, flags, wide, length, nullptr, 0, "?", &used_default);
  if (needed <= 0) {
    if (lossless) *lossless = false;
    return std::string(text.size(), '?');
  }
  std::string out(static_cast<size_t>(needed), '\0');
  const int written =
      WideCharToMultiByte(code_page, flags, wide, length, out.data(), needed, "?", &used_default);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  if (lossless) *lossless = used_default == FALSE && !surrogates;
  return out;
}

}  // namespace tarvolin
