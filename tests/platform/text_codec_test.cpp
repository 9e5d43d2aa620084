#include "platform/text_codec.h"

#include <gtest/gtest.h>

#ifdef TARVOLIN_LEGACY_CODEPAGE_TESTS
#include <windows.h>
#endif

namespace tarvolin {
namespace {

TEST(Utf8ToUtf16, DecodesWellFormedSequences) {
  // The last case gives both lengths, as a string built from a bare literal would end at the NUL
  // inside it.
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

// Replacement goes byte by byte, not by sequence: E2 82 before a Z gives two marks, and the Z is
// then decoded as itself. In ED A0 80 the lead byte is refused because the byte after it may be at
// most 9F; A0 and 80 are then stray, which makes three marks.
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

TEST(Utf16ToUtf8, EncodesEveryCharacterAndMarksLoneSurrogates) {
  // The split literal keeps the b out of the hex escape before it, which takes in every hex digit
  // that follows.
  const struct {
    std::u16string wide;
    std::string bytes;
    bool lossless;
  } cases[] = {
      {u"", "", true},
      {u"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC", true},
      {u"\U0001F3B5", "\xF0\x9F\x8E\xB5", true},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3), true},
      {std::u16string{u'a', char16_t(0xD800), u'b'},
       "a\xEF\xBF\xBD"
       "b",
       false},
      {std::u16string{char16_t(0xDC00)}, "\xEF\xBF\xBD", false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag unset fails in
    // both kinds of case.
    bool lossless = !c.lossless;
    EXPECT_EQ(Utf16ToUtf8(c.wide, &lossless), c.bytes) << c.bytes;
    EXPECT_EQ(lossless, c.lossless) << c.bytes;
    // A replaced surrogate cannot come back: EF BF BD decodes to U+FFFD, not to D800.
    if (c.lossless) {
      EXPECT_TRUE(Utf8ToUtf16(c.bytes) == c.wide) << "back again: " << c.bytes;
    }
  }
}

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE \xE6\x97\xA5 \xF0\x9F\x8E\xB5"));
  // C0 80 (a NUL in two bytes), ED A0 80 (a surrogate) and F4 90 80 80 (one past U+10FFFF) have
  // the right number of continuation bytes, so counting those alone would let them pass.
  for (const char* bad :
       {"caf\xE9", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  EXPECT_TRUE(IsAscii("plain \x7F"));
  EXPECT_FALSE(IsAscii("caf\xC3\xA9"));
}

// Each code page the tag code page may be, both ways, with a character it
// lacks: the system's tables on Windows, the C library's natively.
TEST(CodePages, EncodeAndDecodeTheirCharacters) {
  // Byte 80 tells 1252 from 28591: the first reads it as the euro sign, the second as the control
  // character U+0080. In 932 the lengths mix: B1 alone is a katakana, while 93 FA together are one
  // kanji.
  const struct {
    unsigned code_page;
    std::u16string wide;
    std::string bytes;
  } cases[] = {
      {1252, u"caf\u00E9 \u00FF\u00A0", "caf\xE9 \xFF\xA0"},
      {1252, u"\u20AC\u201C\u201D\u2122\u0160\u0178", "\x80\x93\x94\x99\x8A\x9F"},
      {1251, u"\u041A\u0438\u043D\u043E", "\xCA\xE8\xED\xEE"},
      {1250, u"\u0141\u00F3d\u017A",
       "\xA3\xF3"
       "d\x9F"},
      {1253, u"\u03A9\u03B1", "\xD9\xE1"},
      {932, u"\u65E5\u672C\u8A9E", "\x93\xFA\x96\x7B\x8C\xEA"},
      {932, u"a\uFF71", "a\xB1"},  // a half-width katakana is one byte
      {936, u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4"},
      {28591, u"\u00E9\u0080", "\xE9\x80"},
  };
  for (const auto& c : cases) {
    bool lossless = false;
    EXPECT_EQ(EncodeText(c.wide, c.code_page, &lossless), c.bytes) << c.code_page;
    EXPECT_TRUE(lossless) << c.code_page;
    EXPECT_TRUE(DecodeText(c.bytes, c.code_page) == c.wide) << c.code_page << " " << c.bytes;
  }
}

TEST(CodePages, MarkWhatTheyLackWithOneQuestionMarkEach) {
  // Marks count characters, not UTF-16 units. Code page 932 does hold Cyrillic, so in the last
  // case two letters take two bytes each and only the accented e is marked.
  const struct {
    unsigned code_page;
    std::u16string wide;
    std::string bytes;
  } cases[] = {
      // No look-alikes: an omega is not an "O", an L with stroke not an "L".
      {1252, u"\u03A9 \u0100 \u0141 \u4E2D", "? ? ? ?"},
      {1252, u"x\U0001F3B5y", "x?y"},  // a surrogate pair is one character
      {1251, u"\u00E9\u041A", "?\xCA"},
      {28591, u"\u20AC", "?"},
      {932, u"\u041A\u0438\u00E9", "\x84\x4B\x84\x79?"},
  };
  for (const auto& c : cases) {
    bool lossless = true;
    EXPECT_EQ(EncodeText(c.wide, c.code_page, &lossless), c.bytes) << c.code_page;
    EXPECT_FALSE(lossless) << c.code_page;
  }
}

TEST(EncodeTextCut, NeverSplitsACharacter) {
  // The limit is in bytes of the target code page. Three kanji of two bytes each leave four bytes
  // under a limit of 5, since the third would end at 6. In UTF-8 a limit of 3 stops after "Bj", as
  // the next letter would need bytes 3 and 4.
  const struct {
    unsigned code_page;
    std::u16string wide;
    size_t max_bytes;
    std::string bytes;
  } cases[] = {
      {932, u"\u65E5\u672C\u8A9E", 5, "\x93\xFA\x96\x7B"},
      {932, u"a\uFF71\u65E5", 3, "a\xB1"},
      {932, u"\u65E5\u672C\u8A9E", 6, "\x93\xFA\x96\x7B\x8C\xEA"},
      {kUtf8CodePage, u"Bj\u00F6rk", 3, "Bj"},
      {kUtf8CodePage, u"a\U0001F3B5", 4, "a"},
      {1251, u"\u041A\u0438\u043D\u043E", 3, "\xCA\xE8\xED"},
      {1252, u"Plain", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EncodeTextCut(c.wide, c.code_page, c.max_bytes), c.bytes) << c.max_bytes;
}

// The program's text is UTF-8 where the manifest is honoured and the
// legacy code page elsewhere; these hold in both.
TEST(ProgramText, RoundTripsThroughUtf16AndOtherCodePages) {
  const std::u16string wide = u"Bj\u00F6rk - J\u00F3ga";
  const std::string text = TextFromUtf16(wide);
  EXPECT_TRUE(TextToUtf16(text) == wide);
  // Holds because each character here is one UTF-16 unit; TextLength counts characters, so a
  // surrogate pair would make the two differ.
  EXPECT_EQ(TextLength(text), wide.size());
  EXPECT_EQ(TextToUtf8(text), "Bj\xC3\xB6rk - J\xC3\xB3ga");
  EXPECT_EQ(TextFromUtf8("Bj\xC3\xB6rk - J\xC3\xB3ga"), text);
  EXPECT_EQ(TextToCodePage(text, 1252), "Bj\xF6rk - J\xF3ga");
  EXPECT_EQ(TextFromCodePage("Bj\xF6rk - J\xF3ga", 1252), text);
  EXPECT_EQ(TextLength("plain"), 5u);
  // Invalid UTF-8 is not taken for text as it is.
  EXPECT_EQ(TextFromUtf8("a\xFF"), TextFromUtf16(u"a\uFFFD"));
}

// UTF-8 in every build, with the manifest or without it.
TEST(ProgramText, HoldsCyrillicAndJapanese) {
  const std::string text = TextFromUtf16(u"\u041A\u0438\u043D\u043E \u65E5\U0001F3B5");
  EXPECT_EQ(text, "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE \xE6\x97\xA5\xF0\x9F\x8E\xB5");
  EXPECT_EQ(TextLength(text), 7u);
  bool lossless = true;
  EXPECT_EQ(TextToCodePage(text, 1252, &lossless), "???? ??");
  EXPECT_FALSE(lossless);
}

TEST(ProgramText, APrefixHoldsWholeCharacters) {
  const struct {
    std::u16string text;
    size_t characters;
    std::u16string prefix;
    bool needs_utf8;
  } cases[] = {
      {u"Intro", 3, u"Int", false},
      {u"Intro", 9, u"Intro", false},
      {u"Bj\u00F6rk", 3, u"Bj\u00F6", false},
      {u"\u00F6\u00F3", 1, u"\u00F6", false},
      {u"Bj\u00F6rk", 0, u"", false},
      {u"\u041A\u0438\u043D\u043E", 2, u"\u041A\u0438", true},
      {u"a\U0001F3B5b", 2, u"a\U0001F3B5", true},
      {u"a\U0001F3B5b", 1, u"a", true},
  };
  for (const auto& c : cases) {
    // In a legacy code page such a text could turn into question marks before TextPrefix sees it.
    if (c.needs_utf8 && ActiveCodePage() != kUtf8CodePage) continue;
    EXPECT_EQ(TextPrefix(TextFromUtf16(c.text), c.characters), TextFromUtf16(c.prefix))
        << c.characters;
  }
}

// What the legacy code page lacks stays whole in the program's text; only
// a lone surrogate, which no text holds, is marked.
TEST(ProgramText, LosesNothingTheLegacyCodePageLacks) {
  bool lossless = false;
  EXPECT_EQ(TextFromUtf16(u"\u65E5", &lossless), "\xE6\x97\xA5");
  EXPECT_TRUE(lossless);
  EXPECT_EQ(TextToUtf16(TextFromUtf16(u"\u041A\u65E5\U0001F3B5")), u"\u041A\u65E5\U0001F3B5");
  EXPECT_EQ(TextFromUtf16(std::u16string(1, u'\xD800'), &lossless), "\xEF\xBF\xBD");
  EXPECT_FALSE(lossless);
}

// The tag code page decodes ID3v1 fields; the setting may change it.
TEST(TagText, FollowsTheTagCodePage) {
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  SetTagCodePage(1251);
  EXPECT_EQ(TagCodePage(), 1251u);
  const std::string artist = TagBytesToText("\xCA\xE8\xED\xEE");
  EXPECT_TRUE(TextToUtf16(artist) == u"\u041A\u0438\u043D\u043E" ||
              ActiveCodePage() != kUtf8CodePage);
  EXPECT_EQ(TextToTagBytes(artist, 30),
            ActiveCodePage() == kUtf8CodePage ? "\xCA\xE8\xED\xEE" : "????");
  EXPECT_EQ(TextToTagBytes(artist, 3).size(), 3u);
  EXPECT_EQ(TextToTagBytes("Plain title", 5), "Plain");
  SetTagCodePage(932);
  EXPECT_EQ(TextToTagBytes(TextFromUtf16(u"a\u00E9"), 30), "a?");  // 932 lacks it
  SetTagCodePage(0);                                               // back to the default
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  EXPECT_EQ(TagBytesToText("caf\xE9"), TextFromUtf16(u"caf\u00E9"));
}

// ID3v2 Latin-1 texts are ISO-8859-1 until a legacy code page is chosen for
// them; the two settings are apart: the tag code page never changes how
// encoding 0 reads, the Latin-1 choice never how ID3v1 fields read.
TEST(TagText, Id3v2Latin1TextsFollowTheirOwnChoice) {
  struct Case {
    unsigned tag_code_page;
    unsigned latin1_choice;
    std::u16string id3v1;  // "\xCA\xE8\xED\xEE" as an ID3v1 field
    std::u16string id3v2;  // the same bytes as ID3v2 text in encoding 0
  };
  const Case cases[] = {
      {0, 0, u"\u00CA\u00E8\u00ED\u00EE", u"\u00CA\u00E8\u00ED\u00EE"},
      {1251, 0, u"\u041A\u0438\u043D\u043E", u"\u00CA\u00E8\u00ED\u00EE"},
      {1253, 0, u"\u039A\u03B8\u03BD\u03BE", u"\u00CA\u00E8\u00ED\u00EE"},
      {1252, 1251, u"\u00CA\u00E8\u00ED\u00EE", u"\u041A\u0438\u043D\u043E"},
      {1251, 1251, u"\u041A\u0438\u043D\u043E", u"\u041A\u0438\u043D\u043E"},
      {1251, 1253, u"\u041A\u0438\u043D\u043E", u"\u039A\u03B8\u03BD\u03BE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tag_code_page << " " << c.latin1_choice);
    SetTagCodePage(c.tag_code_page);
    SetId3v2Latin1CodePage(c.latin1_choice);
    EXPECT_EQ(TagCodePage(), c.tag_code_page ? c.tag_code_page : LegacyCodePage());
    EXPECT_EQ(Id3v2Latin1CodePage(), c.latin1_choice ? c.latin1_choice : kLatin1CodePage);
    EXPECT_EQ(TagBytesToText("\xCA\xE8\xED\xEE"), TextFromUtf16(c.id3v1));
    EXPECT_EQ(Id3v2Latin1BytesToText("\xCA\xE8\xED\xEE"), TextFromUtf16(c.id3v2));
    // ISO-8859-1 holds every byte as the character of its number: C1
    // controls where Windows-1252 has letters.
    if (c.latin1_choice == 0) {
      EXPECT_EQ(Id3v2Latin1BytesToText("\x80\x9F\xA0\xFF"),
                TextFromUtf16(u"\u0080\u009F\u00A0\u00FF"));
    }
    EXPECT_EQ(Id3v2Latin1BytesToText("plain"), "plain");
  }
  SetTagCodePage(0);
  SetId3v2Latin1CodePage(0);
  EXPECT_EQ(Id3v2Latin1CodePage(), kLatin1CodePage);
}

#ifdef TARVOLIN_LEGACY_CODEPAGE_TESTS
// This program runs without the manifest's code-page line, as Windows
// before 10 1903 run the program: the system's code page is the legacy one,
// and the program's texts are UTF-8 all the same.
TEST(ProgramText, IsUtf8WithoutTheManifestsCodePage) {
  EXPECT_EQ(GetACP(), kWestern1252CodePage);
  EXPECT_EQ(ActiveCodePage(), kUtf8CodePage);
  EXPECT_EQ(LegacyCodePage(), kWestern1252CodePage);
}
#elif defined(_WIN32)
TEST(ProgramText, IsUtf8UnderTheManifest) {
  EXPECT_EQ(ActiveCodePage(), kUtf8CodePage);
  EXPECT_EQ(LegacyCodePage(), kWestern1252CodePage);
}
#endif

TEST(CodePages, KnowsTheTagCodePagesOnOffer) {
  for (unsigned code_page : {1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 874u, 932u,
                             936u, 949u, 950u, 28591u, kUtf8CodePage})
    EXPECT_TRUE(IsKnownCodePage(code_page)) << code_page;
  EXPECT_FALSE(IsKnownCodePage(12345));
}

// Each text in a code page's own spelling: what the code page holds is
// stored whole (a letter it lacks as its base and marks where it has those,
// as 1258 spells Vietnamese), what it cannot hold becomes "?", and the check
// says so beforehand. The bytes read back give the text as typed.
TEST(CodePageForm, StoresWhatTheCodePageCanHoldAndTellsWhatItCannot) {
  const struct {
    unsigned code_page;
    std::u16string text;
    bool fits;
    std::string bytes;
    std::u16string read_back;  // empty: the text itself
  } cases[] = {
      {1252, u"\u041A\u0438\u043D\u043E", false, "????", u"????"},  // "Кино"
      {1251, u"\u041A\u0438\u043D\u043E", true, "\xCA\xE8\xED\xEE", u""},
      {1252, u"caf\u00E9", true, "caf\xE9", u""},
      // A decomposed letter the code page holds precomposed.
      {1252, u"cafe\u0301", true, "caf\xE9", u"caf\u00E9"},
      // "Việt": "ệ" is "ê" and a combining dot below in 1258, which has
      // neither "ệ" nor "ẹ"; 1252 has no spelling of it.
      {1258, u"Vi\u1EC7t", true, "Vi\xEA\xF2t", u""},
      {1252, u"Vi\u1EC7t", false, "Vi?t", u"Vi?t"},
      // "Ấn Độ Ở": circumflex letters with a tone mark, a horn with a hook.
      {1258, u"\u1EA4n \u0110\u1ED9 \u1EDE", true, "\xC2\xECn \xD0\xF4\xF2 \xD5\xD2", u""},
      // Letters 1258 holds precomposed stay so.
      {1258, u"\u00E9\u00C0", true, "\xE9\xC0", u""},
      // Two marks: the diaeresis composed, the acute after it.
      {1258, u"\u01D8", true, "\xFC\xEC", u"\u01D8"},
      {1250, u"\u0151", true, "\xF5", u""},
      {1258, u"\u65E5", false, "?", u"?"},
      {1252, u"plain", true, "plain", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code_page << " case " << (&c - cases));
    const std::u16string form = InCodePageForm(c.text, c.code_page);
    bool lossless = false;
    EXPECT_EQ(EncodeText(form, c.code_page, &lossless), c.bytes);
    EXPECT_EQ(lossless, c.fits);
    EXPECT_TRUE(ComposeMarks(DecodeText(c.bytes, c.code_page)) ==
                (c.read_back.empty() ? c.text : c.read_back));
    if (ActiveCodePage() == kUtf8CodePage) {
      // The same through the program's texts.
      const std::string text = TextFromUtf16(c.text);
      EXPECT_EQ(TextFitsCodePage(text, c.code_page), c.fits);
      EXPECT_EQ(TextToCodePage(text, c.code_page), c.bytes);
      EXPECT_EQ(TextFromCodePage(c.bytes, c.code_page),
                TextFromUtf16(c.read_back.empty() ? c.text : c.read_back));
    }
  }
}

// A cut never parts a letter from its marks: in 1258 "ệ" is two bytes.
TEST(CodePageForm, ACutKeepsALetterWithItsMarks) {
  const std::u16string form = InCodePageForm(u"Vi\u1EC7t", 1258);
  EXPECT_EQ(EncodeTextCut(form, 1258, 5), "Vi\xEA\xF2t");
  EXPECT_EQ(EncodeTextCut(form, 1258, 4), "Vi\xEA\xF2");
  EXPECT_EQ(EncodeTextCut(form, 1258, 3), "Vi");
}

// The tag code page's check and its bytes agree.
TEST(CodePageForm, TheTagCodePageChecksWhatItWrites) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "active code page " << ActiveCodePage();
  const std::string kino = TextFromUtf16(u"\u041A\u0438\u043D\u043E");
  const std::string viet = TextFromUtf16(u"Vi\u1EC7t");
  SetTagCodePage(1252);
  EXPECT_FALSE(TextFitsTagCodePage(kino));
  EXPECT_EQ(TextToTagBytes(kino, 30), "????");
  EXPECT_TRUE(TextFitsTagCodePage("plain"));
  SetTagCodePage(1258);
  EXPECT_TRUE(TextFitsTagCodePage(viet));
  EXPECT_EQ(TextToTagBytes(viet, 30), "Vi\xEA\xF2t");
  EXPECT_EQ(TagBytesToText("Vi\xEA\xF2t"), viet);
  EXPECT_FALSE(TextFitsTagCodePage(kino));
  SetTagCodePage(0);
}

}  // namespace
}  // namespace tarvolin
