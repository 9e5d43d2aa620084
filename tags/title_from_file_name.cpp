#include "tags/title_from_file_name.h"

#include <algorithm>
#include <string_view>

#include "platform/text_codec.h"

namespace tarvolin {

namespace {

constexpr size_t kExtensionLength = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How many bytes the last n characters of the text take; a character may be
// several bytes of the program's text.
size_t BytesOfLastCharacters(std::string_view text, size_t n) {
  if (IsAscii(text)) return std::min(n, text.size());
  const std::u16string wide = TextToUtf16(text);
  size_t start = wide.size();
  for (size_t count = 0; count < n && start > 0; ++count) {
    --start;
    if (start > 0 && IsLowSurrogate(wide[start])) --start;
  }
  return TextFromUtf16(std::u16string_view(wide).substr(start)).size();
}

// How many bytes the text's first character takes.
size_t BytesOfFirstCharacter(std::string_view text) {
  if (text.empty() || IsAscii(text.substr(0, 1))) return std::min<size_t>(1, text.size());
  const std::u16string wide = TextToUtf16(text);
  const size_t units = wide.size() > 1 && IsLowSurrogate(wide[1]) ? 2 : 1;
  return std::min(TextFromUtf16(std::u16string_view(wide).substr(0, units)).size(), text.size());
}

// The text without its last four characters (empty when it is shorter).
std::string WithoutExtension(const std::string& text) {
  if (IsAscii(text))
    return text.size() > kExtensionLength ? text.substr(0, text.size() - kExtensionLength) : "";
  if (TextLength(text) <= kExtensionLength) return "";
  return text.substr(0, text.size() - BytesOfLastCharacters(text, kExtensionLength));
}

std::string AfterLastDash(const std::string& path) {
  std::string title = WithoutExtension(path);
  // Backwards from the character before the extension, down to the path's
  // second character: a "-" in the first place does not count.
  for (size_t i = title.size(); i-- > 1;) {
    if (path[i] == '-') {
      title = title.substr(i + 1);
      break;
    }
  }
  if (!title.empty() && title.front() == ' ') title.erase(0, 1);
  return title;
}

std::string WithoutLeadingNumber(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  size_t digits = 0;
  while (digits < name.size() && IsDigit(name[digits])) ++digits;
  std::string title = WithoutExtension(name);
  // The digits and the separator after them, whatever it is ("07 ", "07.").
  if (!title.empty() && IsDigit(title.front()))
    title.erase(0, digits + BytesOfFirstCharacter(
                                std::string_view(title).substr(std::min(digits, title.size()))));
  return title;
}

}  // namespace

std::string TitleFromFileName(const std::string& path) {
  if (path.find('-') != std::string::npos) return AfterLastDash(path);
  return WithoutLeadingNumber(path);
}

}  // namespace tarvolin
