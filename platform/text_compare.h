// Text comparison and upper case the way the user's locale has them
// (CompareStringEx and LCMapStringEx on the texts' UTF-16 on Windows; ASCII
// rules in the native build, which leave other characters as they are).
#pragma once

#include <string>

namespace tarvolin {

// Negative, zero or positive as a sorts before, equal to or after b.
int CompareTextIgnoreCase(const std::string& a, const std::string& b);

// A key whose byte order (as std::string compares) is the order of
// CompareTextIgnoreCase, equal exactly when the texts compare equal. Sorting
// many texts by keys is far cheaper than comparing them pair by pair.
std::string SortKeyIgnoreCase(const std::string& text);

// The text upper-cased by the rules of the user's locale; the text as it is
// when the system cannot map it.
std::string UpperCase(const std::string& text);
// The same into out, which keeps its buffer from call to call (for a search
// over many rows).
void UpperCaseInto(const std::string& text, std::string& out);

inline bool SameTextIgnoreCase(const std::string& a, const std::string& b) {
  return CompareTextIgnoreCase(a, b) == 0;
}

}  // namespace tarvolin
