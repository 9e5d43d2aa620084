#include "tags/title_from_file_name.h"

namespace tarvolin {

namespace {

constexpr size_t kExtensionLength = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its last four characters (empty when it is shorter).
std::string WithoutExtension(const std::string& text) {
  return text.size() > kExtensionLength ? text.substr(0, text.size() - kExtensionLength) : "";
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
  if (!title.empty() && IsDigit(title.front())) title.erase(0, digits + 1);
  return title;
}

}  // namespace

std::string TitleFromFileName(const std::string& path) {
  if (path.find('-') != std::string::npos) return AfterLastDash(path);
  return WithoutLeadingNumber(path);
}

}  // namespace tarvolin
