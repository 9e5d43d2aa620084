#include "platform/ui/control_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/text_codec.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

std::string TextFromWide(const wchar_t* text) { return FromWide(text); }

size_t BytesThatFit(const std::string& text, size_t capacity) {
  if (capacity == 0) return 0;
  const size_t room = capacity - 1;
  if (text.size() <= room) return text.size();
  // ASCII is one byte per character in every code page: the common case
  // needs no conversion.
  if (IsAscii(std::string_view(text).substr(0, room + 1))) return room;
  return EncodeTextCut(TextToUtf16(text), ActiveCodePage(), room).size();
}

void CopyToBuffer(const std::string& text, char* buffer, size_t capacity) {
  if (capacity == 0) return;
  const size_t length = BytesThatFit(text, capacity);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void CopyToBuffer(const std::string& text, wchar_t* buffer, size_t capacity) {
  if (capacity == 0) return;
  const std::u16string wide = TextToUtf16(text);
  size_t length = std::min(wide.size(), capacity - 1);
  // Not between the halves of a surrogate pair.
  if (length < wide.size() && length > 0 && wide[length - 1] >= 0xD800 &&
      wide[length - 1] <= 0xDBFF)
    --length;
  std::memcpy(buffer, wide.data(), length * sizeof(char16_t));
  buffer[length] = L'\0';
}

}  // namespace tarvolin::ui
