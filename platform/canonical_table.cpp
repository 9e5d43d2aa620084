#include "platform/canonical_table.h"

#include <algorithm>

#include "platform/canonical_pairs.h"

namespace tarvolin {
namespace {

// The combining class of a mark of U+0300 to U+036F, 0 for anything else
// (which the table's letters never hold as a mark).
int CombiningClass(char16_t c) {
  return c >= 0x0300 && c <= 0x036F ? kCombiningClasses[c - 0x0300] : 0;
}

// The pair's own composition: a letter the table names as base and mark.
char16_t PairComposition(char16_t base, char16_t mark) {
  for (const CanonicalPair& pair : kCanonicalPairs)
    if (pair.composes && pair.base == base && pair.mark == mark) return pair.composed;
  return 0;
}

}  // namespace

std::u16string TableDecomposition(char16_t c) {
  const auto* pair = std::lower_bound(
      kCanonicalPairs.begin(), kCanonicalPairs.end(), c,
      [](const CanonicalPair& p, char16_t composed) { return p.composed < composed; });
  if (pair == kCanonicalPairs.end() || pair->composed != c) return std::u16string(1, c);
  // The first part may itself decompose ("ệ" is "ẹ" and a circumflex).
  std::u16string parts = TableDecomposition(pair->base);
  if (pair->mark != 0) parts += TableDecomposition(pair->mark);
  return parts;
}

char16_t TableComposition(char16_t base, char16_t mark) {
  if (CombiningClass(mark) == 0) return 0;
  std::u16string parts = TableDecomposition(base) + TableDecomposition(mark);
  if (CombiningClass(parts[0]) != 0) return 0;
  // The marks in canonical order, then composed onto the letter one by one
  // as the composed form does. One mark left over, and the result is not
  // one character.
  std::stable_sort(parts.begin() + 1, parts.end(),
                   [](char16_t a, char16_t b) { return CombiningClass(a) < CombiningClass(b); });
  char16_t letter = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) {
    letter = PairComposition(letter, parts[i]);
    if (letter == 0) return 0;
  }
  return letter;
}

}  // namespace tarvolin
