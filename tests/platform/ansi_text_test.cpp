#include "platform/ansi_text.h"

#include <gtest/gtest.h>

namespace tarvolin {
namespace {

TEST(Utf8ToUtf16, DecodesWellFormedSequences) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {"caf\xC3\xA9", u"caf\u00E9"},  // two bytes
      {"\xE2\x82\xAC", u"\u20AC"},    // three bytes
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"},  // four bytes: a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},  // the last code point
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& [bytes, wide] : cases) EXPECT_EQ(Utf8ToUtf16(bytes), wide) << bytes;
}

TEST(Utf8ToUtf16, EachBadByteBecomesOneReplacement) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"\x80", u"\uFFFD"},  // stray continuation byte
      {"a\xFF-", u"a\uFFFD-"},
      {"\xC3", u"\uFFFD"},              // cut at the end
      {"\xE2\x82Z", u"\uFFFD\uFFFDZ"},  // cut before a new character
      {"\xC0\x80", u"\uFFFD\uFFFD"},    // overlong NUL
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong three bytes
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xC3\xA9\xA9", u"\u00E9\uFFFD"},
  };
  for (const auto& [bytes, wide] : cases) EXPECT_EQ(Utf8ToUtf16(bytes), wide) << bytes.size();
}

// Windows-1252 is the code page of the native build and of the Wine prefix
// the Windows tests run in.
TEST(WideToAnsi, MapsTheCodePageAndMarksTheRest) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"Plain text", "Plain text"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {u"caf\u00E9 \u00FF\u00A0", "caf\xE9 \xFF\xA0"},
      {u"\u20AC\u201C\u201D\u2122\u0160\u0178", "\x80\x93\x94\x99\x8A\x9F"},
      {u"\u4E2D", "?"},
      {u"x\uFFFDy", "x?y"},
      // No look-alikes: characters outside the code page are marked, not guessed.
      {u"\u03A9 \u0100 \u0141", "? ? ?"},
  };
  for (const auto& [wide, ansi] : cases) EXPECT_EQ(WideToAnsi(wide), ansi);
}

TEST(AnsiToUtf16, ReadsTheCodePage) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"Plain text", u"Plain text"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"caf\xE9 \xFF\xA0", u"caf\u00E9 \u00FF\u00A0"},
      {"\x80\x93\x94\x99\x8A\x9F", u"\u20AC\u201C\u201D\u2122\u0160\u0178"},
  };
  for (const auto& [ansi, wide] : cases) {
    EXPECT_TRUE(AnsiToUtf16(ansi) == wide) << ansi;
    EXPECT_EQ(WideToAnsi(AnsiToUtf16(ansi)), ansi) << "back again: " << ansi;
  }
}

}  // namespace
}  // namespace tarvolin
