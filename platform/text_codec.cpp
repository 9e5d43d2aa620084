// The conversions every build shares: UTF-8 and UTF-16 by rule, and the
// program's texts through the code pages that the build's binding converts
// (win32_text_codec.cpp, native_text_codec.cpp).
#include "platform/text_codec.h"

#include <atomic>
#include <cstdint>

namespace tarvolin {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// 0 until the setting chooses one: the legacy code page then.
std::atomic<unsigned> tag_code_page{0};
// 0 until the setting chooses a legacy code page: ISO-8859-1 then.
std::atomic<unsigned> id3v2_latin1_code_page{0};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The length of the well-formed UTF-8 sequence at bytes[i], its code in
// *code; 0 when the byte there begins none.
size_t Utf8SequenceAt(std::string_view bytes, size_t i, uint32_t* code) {
  const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  const uint8_t lead = at(i);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  size_t length = 0;
  uint32_t value = 0, minimum = 0;
  // A lead byte outside these ranges leaves length at 0: 0x80 to 0xBF only continue a sequence,
  // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would pass 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  }
  // Checked before the loop reads on, so a sequence cut off by the end of the text counts as
  // malformed.
  if (length == 0 || i + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (at(i + k) & 0x3F);
  }
  // The minimum refuses overlong forms: E0 80 80 has the right shape but gives 0, below 0x800. ED
  // A0 80 gives 0xD800, a surrogate, which UTF-8 may not carry.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

// The code must be no surrogate and at most 0x10FFFF, since nothing is checked here; Utf16ToUtf8
// replaces lone surrogates first. For example, 0x20AC takes the three-byte branch and becomes E2
// 82 AC.
void AppendUtf8(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// How many UTF-16 units the character at text[i] takes: two for a
// surrogate pair, else one.
size_t CharacterUnits(std::u16string_view text, size_t i) {
  return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

}  // namespace

unsigned TagCodePage() {
  const unsigned chosen = tag_code_page.load(std::memory_order_relaxed);
  return chosen != 0 ? chosen : LegacyCodePage();
}

void SetTagCodePage(unsigned code_page) {
  // Relaxed order is enough, as the number stands alone and no other data is published with it.
  tag_code_page.store(code_page, std::memory_order_relaxed);
}

unsigned Id3v2Latin1CodePage() {
  const unsigned chosen = id3v2_latin1_code_page.load(std::memory_order_relaxed);
  return chosen != 0 ? chosen : kLatin1CodePage;
}

void SetId3v2Latin1CodePage(unsigned code_page) {
  id3v2_latin1_code_page.store(code_page, std::memory_order_relaxed);
}

// Encodes the whole text first and goes piece by piece only when that is too long. In UTF-8 with
// max_bytes 2, "a" followed by U+00E9 needs three bytes; "a" fits, the next letter would make
// three, and the result is "a".
std::string EncodeTextCut(std::u16string_view text, unsigned code_page, size_t max_bytes) {
  std::string whole = EncodeText(text, code_page);
  if (whole.size() <= max_bytes) return whole;
  // Letter by letter, so that a cut never splits one, nor parts a letter
  // from its marks.
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t units = CharacterUnits(text, i);
    while (i + units < text.size() && IsCombiningMark(text[i + units])) ++units;
    const std::string one = EncodeText(text.substr(i, units), code_page);
    // Stops at the first piece that does not fit rather than trying shorter ones after it, so the
    // result stays a beginning of the text.
    if (out.size() + one.size() > max_bytes) break;
    out += one;
    i += units;
  }
  return out;
}

std::u16string TextToUtf16(std::string_view text) {
  // ASCII bytes equal their UTF-16 units, so widening them spares the code page conversion.
  if (IsAscii(text)) return std::u16string(text.begin(), text.end());
  return DecodeText(text, ActiveCodePage());
}

std::string TextFromUtf16(std::u16string_view text, bool* lossless) {
  return EncodeText(text, ActiveCodePage(), lossless);
}

std::string TextFromCodePage(std::string_view bytes, unsigned code_page) {
  // Every code page the program knows is ASCII below 0x80.
  if (IsAscii(bytes)) return std::string(bytes);
  const unsigned active = ActiveCodePage();
  // Bytes already in the active code page are copied as they are, without composing marks.
  // Malformed UTF-8 must take the decoding path instead, where each bad byte becomes U+FFFD.
  if (code_page == active && (code_page != kUtf8CodePage || IsValidUtf8(bytes)))
    return std::string(bytes);
  return EncodeText(ComposeMarks(DecodeText(bytes, code_page)), active);
}

std::string TextToCodePage(std::string_view text, unsigned code_page, bool* lossless) {
  // Set before the ASCII shortcut, which returns without reaching EncodeText.
  if (lossless) *lossless = true;
  if (IsAscii(text)) return std::string(text);
  return EncodeText(InCodePageForm(TextToUtf16(text), code_page), code_page, lossless);
}

std::string TextToUtf8(std::string_view text) { return TextToCodePage(text, kUtf8CodePage); }

std::string TextFromUtf8(std::string_view bytes) { return TextFromCodePage(bytes, kUtf8CodePage); }

std::string TagBytesToText(std::string_view bytes) {
  return TextFromCodePage(bytes, TagCodePage());
}

std::string Id3v2Latin1BytesToText(std::string_view bytes) {
  return TextFromCodePage(bytes, Id3v2Latin1CodePage());
}

std::string TextToTagBytes(std::string_view text, size_t max_bytes) {
  // One byte is one character here, so the cut may fall anywhere; substr itself copes with a limit
  // past the end.
  if (IsAscii(text)) return std::string(text.substr(0, max_bytes));
  const unsigned code_page = TagCodePage();
  return EncodeTextCut(InCodePageForm(TextToUtf16(text), code_page), code_page, max_bytes);
}

// Counts code points, not bytes or UTF-16 units: a surrogate pair is one, while a combining mark
// counts apart from its letter.
size_t TextLength(std::string_view text) {
  if (IsAscii(text)) return text.size();
  const std::u16string wide = TextToUtf16(text);
  size_t count = 0;
  for (size_t i = 0; i < wide.size(); i += CharacterUnits(wide, i)) ++count;
  return count;
}

std::string TextPrefix(std::string_view text, size_t max_characters) {
  if (IsAscii(text)) return std::string(text.substr(0, max_characters));
  const std::u16string wide = TextToUtf16(text);
  size_t units = 0;
  for (size_t count = 0; units < wide.size() && count < max_characters; ++count)
    units += CharacterUnits(wide, units);
  // When nothing is cut, the caller's own bytes come back, so a short text does not pass through a
  // second conversion that could change it.
  if (units == wide.size()) return std::string(text);
  return TextFromUtf16(std::u16string_view(wide).substr(0, units));
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    uint32_t code = 0;
    const size_t length = Utf8SequenceAt(bytes, i, &code);
    if (length == 0) {
      // Only one byte is skipped, so reading picks up at the next possible lead byte: E2 82 41
      // gives two replacements and then "A", not a lost letter.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // Leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, whose upper bits 0x3D give
      // 0xD83D and lower bits 0x200 give 0xDE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text, bool* lossless) {
  if (lossless) *lossless = true;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t units = CharacterUnits(text, i);
    uint32_t code = text[i];
    if (units == 2) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      // Half a pair has no UTF-8 form, so U+FFFD stands in and the caller is told of the loss.
      code = kReplacement;
      if (lossless) *lossless = false;
    }
    AppendUtf8(code, out);
    i += units;
  }
  return out;
}

// Uses the same sequence test as Utf8ToUtf16, so it is true exactly when that would replace no
// byte; an empty text is valid.
bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    uint32_t code = 0;
    const size_t length = Utf8SequenceAt(bytes, i, &code);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace tarvolin
