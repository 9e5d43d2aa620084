/*
 * Compares and folds texts byte by byte with the C library's tolower and toupper. The comparison
 * and the sort key lower-case bytes in the same way, so sorting by keys gives the comparison's
 * order.
 */
#include <cctype>

#include "platform/text_compare.h"

namespace tarvolin {

int CompareTextIgnoreCase(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal, the shorter text sorts first: "ab" before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string SortKeyIgnoreCase(const std::string& text) {
  std::string key = text;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void UpperCaseInto(const std::string& text, std::string& out) {
  out = text;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string UpperCase(const std::string& text) {
  std::string out;
  UpperCaseInto(text, out);
  return out;
}

}  // namespace tarvolin
