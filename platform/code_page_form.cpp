// A text in the spelling a code page holds: the canonical decompositions and
// compositions that the build's binding gives (win32_text_codec.cpp,
// native_text_codec.cpp) put to use the same way in every build.
#include <optional>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool Fits(std::u16string_view text, unsigned code_page) {
  bool lossless = true;
  EncodeText(text, code_page, &lossless);
  return lossless;
}

// Where the cluster that begins at text[i] ends: a character and the
// combining marks after it.
size_t ClusterEnd(std::u16string_view text, size_t i) {
  size_t end = i + 1;
  if (IsSurrogate(text[i]) && end < text.size() && IsSurrogate(text[end])) ++end;
  while (end < text.size() && IsCombiningMark(text[end])) ++end;
  return end;
}

// The cluster's full canonical decomposition; nothing when it holds a
// character beyond U+FFFF, whose letters no code page but UTF-8 holds.
std::optional<std::u16string> Decomposed(std::u16string_view cluster) {
  std::u16string out;
  for (const char16_t c : cluster) {
    if (IsSurrogate(c)) return std::nullopt;
    out += CanonicalDecomposition(c);
  }
  return out;
}

// The most marks there are, for a search over their subsets; a cluster with
// more is left as it is.
constexpr size_t kMostMarks = 6;

// An equivalent spelling of a cluster that the code page lacks: its base
// composed with some of its marks, the other marks after it, every part in
// the code page. The most marks composed first: the spelling closest to the
// precomposed letter ("ệ" in 1258: "ê" and a combining dot below, where
// 1258 has neither "ệ" nor "ẹ").
std::optional<std::u16string> SpellingInCodePage(std::u16string_view cluster, unsigned code_page) {
  const std::optional<std::u16string> decomposed = Decomposed(cluster);
  if (!decomposed || decomposed->size() < 2 || IsCombiningMark((*decomposed)[0]))
    return std::nullopt;
  const char16_t base = (*decomposed)[0];
  const std::u16string marks = decomposed->substr(1);
  if (marks.size() > kMostMarks) return std::nullopt;
  const unsigned all = (1u << marks.size()) - 1;
  for (int count = static_cast<int>(marks.size()); count >= 0; --count) {
    for (unsigned subset = 0; subset <= all; ++subset) {
      if (__builtin_popcount(subset) != count) continue;
      char16_t composed = base;
      std::u16string rest;
      for (size_t k = 0; k < marks.size() && composed != 0; ++k) {
        if (subset & (1u << k))
          composed = CanonicalComposition(composed, marks[k]);
        else
          rest.push_back(marks[k]);
      }
      if (composed == 0) continue;
      std::u16string candidate = composed + rest;
      if (Fits(candidate, code_page)) return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

bool IsCombiningMark(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

std::u16string InCodePageForm(std::u16string_view text, unsigned code_page) {
  if (Fits(text, code_page)) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size() + 4);
  for (size_t i = 0; i < text.size();) {
    const size_t end = ClusterEnd(text, i);
    const std::u16string_view cluster = text.substr(i, end - i);
    std::optional<std::u16string> spelling;
    if (!Fits(cluster, code_page)) spelling = SpellingInCodePage(cluster, code_page);
    out += spelling ? *spelling : std::u16string(cluster);
    i = end;
  }
  return out;
}

std::u16string ComposeMarks(std::u16string_view text) {
  bool any = false;
  for (const char16_t c : text) any = any || IsCombiningMark(c);
  if (!any) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t end = ClusterEnd(text, i);
    char16_t composed = text[i];
    size_t k = i + 1;
    if (!IsSurrogate(composed)) {
      // Each mark in turn onto the letter, as long as they compose.
      for (; k < end; ++k) {
        const char16_t next = CanonicalComposition(composed, text[k]);
        if (next == 0) break;
        composed = next;
      }
      out.push_back(composed);
    } else {
      k = i;
    }
    out.append(text.substr(k, end - k));
    i = end;
  }
  return out;
}

bool TextFitsCodePage(std::string_view text, unsigned code_page) {
  if (IsAscii(text)) return true;
  return Fits(InCodePageForm(TextToUtf16(text), code_page), code_page);
}

bool TextFitsTagCodePage(std::string_view text) { return TextFitsCodePage(text, TagCodePage()); }

}  // namespace tarvolin
