// Canonical decomposition and composition by our own table
// (platform/canonical_pairs.h): the Latin, Greek and Cyrillic letters of the
// single-byte code pages and the combining diacritical marks. The native
// build's codec answers with these; a Windows test holds them to the
// system's NormalizeString over every letter and mark of the table.
#pragma once

#include <string>

namespace tarvolin {

// The full canonical decomposition of c: a base and its marks in canonical
// order; c itself when the table has none.
std::u16string TableDecomposition(char16_t c);
// What base and mark compose into canonically, as the composed form of
// base followed by mark would have it (marks reordered by class first, so
// "ê" and a dot below give "ệ"); 0 when they do not make one character.
char16_t TableComposition(char16_t base, char16_t mark);

}  // namespace tarvolin
