#include "tracklist/track_number.h"

#include "platform/text_codec.h"

namespace tarvolin {

std::string WithoutLastCharacters(const std::string& text, size_t count) {
  // ASCII is one byte per character in every code page the program knows.
  if (IsAscii(text)) return text.substr(0, text.size() > count ? text.size() - count : 0);
  std::u16string wide = TextToUtf16(text);
  size_t end = wide.size();
  for (size_t n = 0; n < count && end > 0; ++n) {
    --end;
    // A character beyond U+FFFF is a pair of UTF-16 units.
    if (end > 0 && wide[end] >= 0xDC00 && wide[end] <= 0xDFFF && wide[end - 1] >= 0xD800 &&
        wide[end - 1] <= 0xDBFF)
      --end;
  }
  wide.resize(end);
  return TextFromUtf16(wide);
}

std::string TrackNumberFromFileName(const std::string& path) {
  // The name starts after the last folder or drive separator.
  const size_t separator = path.find_last_of("\\/:");
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  // A name of four characters or fewer is all extension. Digits are single
  // bytes that never stand inside a multi-byte character, so the name's
  // bytes are scanned up to where its last four characters begin.
  const size_t end = start + WithoutLastCharacters(path.substr(start), 4).size();
  std::string digits;
  for (size_t i = start; i < end && digits.size() < 2; ++i) {
    if (path[i] >= '0' && path[i] <= '9') digits.push_back(path[i]);
  }
  if (digits.size() == 1) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace tarvolin
