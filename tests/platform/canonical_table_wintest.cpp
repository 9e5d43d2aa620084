// Our table of canonical decompositions and compositions, which the native
// build's codec answers with, against the system's NormalizeString, which
// the Windows build's answers with: the same answer for every letter of the
// table, and for every letter with every combining diacritical mark.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/canonical_pairs.h"
#include "platform/canonical_table.h"
#include "platform/text_codec.h"

namespace tarvolin {
namespace {

TEST(CanonicalTable, AgreesWithTheSystem) {
  std::set<char16_t> letters;
  for (const CanonicalPair& pair : kCanonicalPairs) {
    letters.insert(pair.composed);
    letters.insert(pair.base);
  }
  for (char16_t c = 'A'; c <= 'z'; ++c) letters.insert(c);
  int compositions = 0;
  for (const char16_t letter : letters) {
    EXPECT_TRUE(TableDecomposition(letter) == CanonicalDecomposition(letter))
        << std::hex << static_cast<int>(letter);
    for (char16_t mark = 0x0300; mark <= 0x036F; ++mark) {
      const char16_t ours = TableComposition(letter, mark);
      EXPECT_EQ(ours, CanonicalComposition(letter, mark))
          << std::hex << static_cast<int>(letter) << " + " << static_cast<int>(mark);
      compositions += ours != 0;
    }
  }
  // Every pair of the table composes, and more: "ê" and a dot below give "ệ".
  EXPECT_GT(compositions, static_cast<int>(kCanonicalPairs.size()));
  EXPECT_EQ(CanonicalComposition(0x00EA, 0x0323), 0x1EC7);
}

}  // namespace
}  // namespace tarvolin
