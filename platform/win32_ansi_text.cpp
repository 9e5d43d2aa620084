// UTF-16 to the ANSI code page and back through the system. Characters the code page
// lacks become "?" rather than a look-alike (no best fit: an omega is not an
// "O"), the same as in the native build.
#include <windows.h>

#include "platform/ansi_text.h"

namespace tarvolin {

std::string WideToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  int length = static_cast<int>(text.size());
  const DWORD flags = WC_NO_BEST_FIT_CHARS;
  int needed = WideCharToMultiByte(CP_ACP, flags, wide, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string(text.size(), '?');
  std::string out(static_cast<size_t>(needed), '\0');
  int written =
      WideCharToMultiByte(CP_ACP, flags, wide, length, out.data(), needed, nullptr, nullptr);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

std::u16string AnsiToUtf16(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::u16string(text.begin(), text.end());
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), needed);
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace tarvolin
